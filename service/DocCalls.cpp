/*
 * Answers the documentation calls: the fixed official groups and entries from OfficialDocs, the
 * groups users have published, and each user's own groups and entries held in the store. Id lists
 * are parsed by idList into distinct ids in request order before any output is written. update and
 * published_list skip official ids, since every official entry is sent in full anyway. Write calls
 * resolve the user from the token first, check their texts with itemText, and map the store's enum
 * outcomes onto refusals. The answers share the object shapes written by addGroup and addEntry.
 */
#include "DocCalls.h"

#include "CallContext.h"
#include "CallOutcome.h"
#include "OfficialDocs.h"
#include "ServiceLimits.h"
#include "ServiceTexts.h"
#include "TextRules.h"
#include "store/ServiceStore.h"

#include <set>
#include <vector>

namespace {

// "7,9," (each id followed by ","; the last "," may be missing) into ids in
// the order sent, each once.
std::vector<long long> idList(const std::string& text) {
    // Example: "7,9,7" gives [7, 9]; "7,,9" skips the empty piece; "7,x" is refused.
    std::vector<long long> ids;
    std::set<long long> seen;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(at, end - at);
        // at moves past the comma; when no comma remains it becomes size + 1 and the loop ends.
        at = end + 1;
        if (piece.empty()) continue;
        // Fifteen digits at most keep the id inside long long.
        if (piece.size() > 15) throw Refusal{ServiceTexts::badIds};
        long long id = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') throw Refusal{ServiceTexts::badIds};
            id = id * 10 + (c - '0');
        }
        if (seen.insert(id).second) ids.push_back(id);
        // The limit counts distinct ids, so repeats do not count toward maxIds. The check runs
        // after each insert and refuses as soon as the list exceeds the limit.
        if (ids.size() > ServiceLimits::maxIds) throw Refusal{ServiceTexts::badIds};
    }
    return ids;
}

void addGroup(ApiAnswer& answer, long long id, const std::string& name) {
    answer.begin_object().member("Id", id).member("name", name).end_object();
}

void addEntry(ApiAnswer& answer, long long id, long long group, const std::string& cn, const std::string& en,
              int t_class, int is_fun, const std::string& content) {
    // The entry's group is written under the key "type".
    answer.begin_object()
        .member("Id", id)
        .member("type", group)
        .member("cn", cn)
        .member("en", en)
        .member("t_class", t_class)
        .member("is_fun", is_fun)
        .member("content", content)
        .end_object();
}

void addStoredEntry(ApiAnswer& answer, const StoredEntry& e) {
    addEntry(answer, e.id, e.group_id, e.cn, e.en, e.t_class, e.is_fun, e.content);
}

// A text an own group or entry holds: refused when empty, too long, holding
// control characters (lines allowed only in the explanation) or characters
// the editor cannot keep.
std::string itemText(const CallContext& call, const char* key, bool lines, std::size_t max_chars, Utf8Literal empty_msg,
                     Utf8Literal length_msg) {
    const std::string text = call.text(key, lines);
    if (text.empty()) throw Refusal{empty_msg};
    // Lengths are checked through char_count before the GBK check; a GBK failure names the field
    // by its key.
    if (TextRules::char_count(text) > max_chars) throw Refusal{length_msg};
    if (!TextRules::fits_gbk(text)) throw Refusal{ServiceTexts::unsavableText, ServiceTexts::fieldName(key)};
    return text;
}

}  // namespace

DocCalls::DocCalls(const OfficialDocs& official) : official_(official) {}

ApiAnswer DocCalls::groups(const CallContext& call, bool with_ids) {
    // The ids are read first: a bad list is refused before anything is written.
    const std::vector<long long> wanted = with_ids ? idList(call.gbk_text("ids")) : std::vector<long long>();
    ApiAnswer answer = ApiAnswer::success(ServiceTexts::fetched);
    answer.begin_array("data");
    // The official groups are always written first, whatever ids asks for.
    for (const DocGroupSource& group : official_.groups()) addGroup(answer, group.id, group.name);
    if (with_ids) {
        // Matching groups come out in the store's order, not in the order the ids were sent.
        const std::set<long long> wantedSet(wanted.begin(), wanted.end());
        // Ids of groups deleted since they were added in an editor are
        // skipped: the rest of the documentation still arrives.
        for (const StoredGroup& group : call.store().published_groups())
            if (wantedSet.count(group.id)) addGroup(answer, group.id, group.name);
    }
    return answer.end_array();
}

ApiAnswer DocCalls::update(const CallContext& call, bool with_ids) {
    // Ids are parsed before the answer starts, as in groups, so a bad list is refused with nothing
    // written.
    const std::vector<long long> wanted = with_ids ? idList(call.gbk_text("ids")) : std::vector<long long>();
    ApiAnswer answer = ApiAnswer::success(ServiceTexts::fetched);
    answer.begin_array("data");
    for (const DocEntrySource& e : official_.entries())
        addEntry(answer, e.id, e.group, e.cn, e.en, e.t_class, e.is_fun, e.text);
    for (long long group : wanted) {
        // Official ids are skipped because every official entry was already written above; naming
        // one would list its entries twice.
        if (official_.is_official_id(group)) continue;
        // Entries come in the order of the requested groups, and within a group in the store's
        // order.
        for (const StoredEntry& e : call.store().published_entries(group)) addStoredEntry(answer, e);
    }
    return answer.end_array();
}

ApiAnswer DocCalls::all_published(const CallContext& call) {
    const std::vector<StoredGroup> groups = call.store().published_groups();
    // An empty result still answers success with an empty array; only the msg differs.
    ApiAnswer answer = ApiAnswer::success(groups.empty() ? ServiceTexts::noPublishedDocs : ServiceTexts::fetched);
    answer.begin_array("data");
    for (const StoredGroup& group : groups) addGroup(answer, group.id, group.name);
    return answer.end_array();
}

ApiAnswer DocCalls::published_list(const CallContext& call) {
    // Here ids is read raw rather than G-encoded, and a missing value gives an empty list and so
    // an empty array.
    const std::vector<long long> wanted = idList(call.raw_or_empty("ids"));
    ApiAnswer answer = ApiAnswer::success(ServiceTexts::fetched);
    answer.begin_array("data");
    for (long long group : wanted) {
        if (official_.is_official_id(group)) continue;
        for (const StoredEntry& e : call.store().published_entries(group)) addStoredEntry(answer, e);
    }
    return answer.end_array();
}

ApiAnswer DocCalls::my_groups(const CallContext& call) {
    const long long user = call.user();
    ApiAnswer answer = ApiAnswer::success(ServiceTexts::fetched);
    answer.begin_array("data");
    for (const StoredGroup& group : call.store().own_groups(user))
        answer.begin_object()
            .member("Id", group.id)
            .member("name", group.name)
            .member("is_only", group.published ? "1" : "0")
            .end_object();
    return answer.end_array();
}

ApiAnswer DocCalls::my_entries(const CallContext& call) {
    const long long user = call.user();
    ApiAnswer answer = ApiAnswer::success(ServiceTexts::fetched);
    answer.begin_array("data");
    for (const StoredEntry& e : call.store().own_entries(user)) addStoredEntry(answer, e);
    return answer.end_array();
}

ApiAnswer DocCalls::add_group(const CallContext& call) {
    const long long user = call.user();
    const std::string name = itemText(call, "name", false, ServiceLimits::groupNameMaxChars,
                                      ServiceTexts::groupNameEmpty, ServiceTexts::groupNameLength);
    // The store applies groupsPerUser and returns no id once the limit is reached.
    std::optional<long long> id = call.store().add_group(user, name, call.now(), ServiceLimits::groupsPerUser);
    if (!id) throw Refusal{ServiceTexts::groupCount};
    return ApiAnswer::success(ServiceTexts::added).member("data", *id);
}

ApiAnswer DocCalls::delete_item(const CallContext& call) {
    const long long user = call.user();
    // The id is read raw here, while publish reads tid G-encoded.
    const long long id = call.id("id", false);
    if (call.store().delete_item(user, id) == ServiceStore::Deleted::not_found)
        throw Refusal{ServiceTexts::itemMissing};
    return ApiAnswer::success(ServiceTexts::deleted);
}

ApiAnswer DocCalls::publish(const CallContext& call) {
    const long long user = call.user();
    const long long id = call.id("tid", true);
    switch (call.store().publish_group(user, id)) {
    case ServiceStore::Published::not_found: throw Refusal{ServiceTexts::groupMissing};
    case ServiceStore::Published::already: throw Refusal{ServiceTexts::alreadyPublished};
    case ServiceStore::Published::published: break;
    }
    return ApiAnswer::success(ServiceTexts::published);
}

ApiAnswer DocCalls::add_entry(const CallContext& call) {
    const long long user = call.user();
    StoredEntry entry;
    entry.cn = itemText(call, "cn", false, ServiceLimits::cnMaxChars, ServiceTexts::cnEmpty, ServiceTexts::cnLength);
    // Blanks are checked after itemText, so an empty or overlong cn is reported before a blank
    // one.
    if (TextRules::has_blank(entry.cn)) throw Refusal{ServiceTexts::cnBlank};
    entry.en = itemText(call, "en", false, ServiceLimits::enMaxChars, ServiceTexts::enEmpty, ServiceTexts::enLength);
    if (TextRules::has_blank(entry.en)) throw Refusal{ServiceTexts::enBlank};
    entry.content = itemText(call, "content", true, ServiceLimits::contentMaxChars, ServiceTexts::contentEmpty,
                             ServiceTexts::contentLength);
    const std::string isFun = call.raw_or_empty("isfun");
    if (isFun != "0" && isFun != "1") throw Refusal{ServiceTexts::funValue};
    entry.is_fun = isFun == "1" ? 1 : 0;
    const std::string highlight = call.raw_or_empty("t");
    if (highlight != "1" && highlight != "2" && highlight != "3") throw Refusal{ServiceTexts::classValue};
    // highlight is by now one of "1", "2" or "3", so its first character minus '0' gives 1 to 3.
    entry.t_class = highlight[0] - '0';
    // tid is read last and raw, so every text problem is reported before a bad group id.
    entry.group_id = call.id("tid", false);

    long long id = 0;
    // On created the store writes the new id into id; no_group and limit_reached become refusals,
    // and id is then not used.
    switch (call.store().add_entry(user, entry, call.now(), ServiceLimits::entriesPerGroup, id)) {
    case ServiceStore::EntryAdded::no_group: throw Refusal{ServiceTexts::groupMissing};
    case ServiceStore::EntryAdded::limit_reached: throw Refusal{ServiceTexts::entryCount};
    case ServiceStore::EntryAdded::created: break;
    }
    return ApiAnswer::success(ServiceTexts::added).member("data", id);
}
