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
    std::vector<long long> ids;
    std::set<long long> seen;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(at, end - at);
        at = end + 1;
        if (piece.empty()) continue;
        if (piece.size() > 15) throw Refusal{ServiceTexts::badIds};
        long long id = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') throw Refusal{ServiceTexts::badIds};
            id = id * 10 + (c - '0');
        }
        if (seen.insert(id).second) ids.push_back(id);
        if (ids.size() > ServiceLimits::maxIds) throw Refusal{ServiceTexts::badIds};
    }
    return ids;
}

ApiJson groupJson(long long id, const std::string& name) { return {{"Id", id}, {"name", name}}; }

ApiJson entryJson(long long id, long long group, const std::string& cn, const std::string& en, int t_class,
                  int is_fun, const std::string& content) {
    return {{"Id", id}, {"type", group}, {"cn", cn}, {"en", en}, {"t_class", t_class}, {"is_fun", is_fun},
            {"content", content}};
}

ApiJson storedEntryJson(const StoredEntry& e) {
    return entryJson(e.id, e.group_id, e.cn, e.en, e.t_class, e.is_fun, e.content);
}

// A text an own group or entry holds: refused when empty, too long, holding
// control characters (lines allowed only in the explanation) or characters
// the editor cannot keep.
std::string itemText(const CallContext& call, const char* key, bool lines, std::size_t max_chars,
                     const char* empty_msg, const char* length_msg) {
    const std::string text = call.text(key, lines);
    if (text.empty()) throw Refusal{empty_msg};
    if (TextRules::char_count(text) > max_chars) throw Refusal{length_msg};
    if (!TextRules::fits_gbk(text)) throw Refusal{std::string(ServiceTexts::unsavableText) + key};
    return text;
}

}  // namespace

DocCalls::DocCalls(const OfficialDocs& official) : official_(official) {}

ApiJson DocCalls::groups(const CallContext& call, bool with_ids) {
    ApiJson answer = ApiAnswer::success(ServiceTexts::fetched);
    answer["data"] = ApiJson::array();
    for (const DocGroupSource& group : official_.groups()) answer["data"].push_back(groupJson(group.id, group.name));
    if (!with_ids) return answer;
    const std::vector<long long> wanted = idList(call.gbk_text("ids"));
    const std::set<long long> wantedSet(wanted.begin(), wanted.end());
    // Ids of groups deleted since they were added in an editor are skipped:
    // the rest of the documentation still arrives.
    for (const StoredGroup& group : call.store().published_groups())
        if (wantedSet.count(group.id)) answer["data"].push_back(groupJson(group.id, group.name));
    return answer;
}

ApiJson DocCalls::update(const CallContext& call, bool with_ids) {
    ApiJson answer = ApiAnswer::success(ServiceTexts::fetched);
    answer["data"] = ApiJson::array();
    for (const DocEntrySource& e : official_.entries())
        answer["data"].push_back(entryJson(e.id, e.group, e.cn, e.en, e.t_class, e.is_fun, e.text));
    if (!with_ids) return answer;
    for (long long group : idList(call.gbk_text("ids"))) {
        if (official_.is_official_id(group)) continue;
        for (const StoredEntry& e : call.store().published_entries(group)) answer["data"].push_back(storedEntryJson(e));
    }
    return answer;
}

ApiJson DocCalls::all_published(const CallContext& call) {
    const std::vector<StoredGroup> groups = call.store().published_groups();
    ApiJson answer = ApiAnswer::success(groups.empty() ? ServiceTexts::noPublishedDocs : ServiceTexts::fetched);
    answer["data"] = ApiJson::array();
    for (const StoredGroup& group : groups) answer["data"].push_back(groupJson(group.id, group.name));
    return answer;
}

ApiJson DocCalls::published_list(const CallContext& call) {
    ApiJson answer = ApiAnswer::success(ServiceTexts::fetched);
    answer["data"] = ApiJson::array();
    for (long long group : idList(call.raw_or_empty("ids"))) {
        if (official_.is_official_id(group)) continue;
        for (const StoredEntry& e : call.store().published_entries(group)) answer["data"].push_back(storedEntryJson(e));
    }
    return answer;
}

ApiJson DocCalls::my_groups(const CallContext& call) {
    const long long user = call.user();
    ApiJson answer = ApiAnswer::success(ServiceTexts::fetched);
    answer["data"] = ApiJson::array();
    for (const StoredGroup& group : call.store().own_groups(user))
        answer["data"].push_back({{"Id", group.id}, {"name", group.name}, {"is_only", group.published ? "1" : "0"}});
    return answer;
}

ApiJson DocCalls::my_entries(const CallContext& call) {
    const long long user = call.user();
    ApiJson answer = ApiAnswer::success(ServiceTexts::fetched);
    answer["data"] = ApiJson::array();
    for (const StoredEntry& e : call.store().own_entries(user)) answer["data"].push_back(storedEntryJson(e));
    return answer;
}

ApiJson DocCalls::add_group(const CallContext& call) {
    const long long user = call.user();
    const std::string name = itemText(call, "name", false, ServiceLimits::groupNameMaxChars,
                                      ServiceTexts::groupNameEmpty, ServiceTexts::groupNameLength);
    std::optional<long long> id = call.store().add_group(user, name, call.now(), ServiceLimits::groupsPerUser);
    if (!id) throw Refusal{ServiceTexts::groupCount};
    ApiJson answer = ApiAnswer::success(ServiceTexts::added);
    answer["data"] = *id;
    return answer;
}

ApiJson DocCalls::delete_item(const CallContext& call) {
    const long long user = call.user();
    const long long id = call.id("id", false);
    if (call.store().delete_item(user, id) == ServiceStore::Deleted::not_found) throw Refusal{ServiceTexts::itemMissing};
    return ApiAnswer::success(ServiceTexts::deleted);
}

ApiJson DocCalls::publish(const CallContext& call) {
    const long long user = call.user();
    const long long id = call.id("tid", true);
    switch (call.store().publish_group(user, id)) {
    case ServiceStore::Published::not_found: throw Refusal{ServiceTexts::groupMissing};
    case ServiceStore::Published::already: throw Refusal{ServiceTexts::alreadyPublished};
    case ServiceStore::Published::published: break;
    }
    return ApiAnswer::success(ServiceTexts::published);
}

ApiJson DocCalls::add_entry(const CallContext& call) {
    const long long user = call.user();
    StoredEntry entry;
    entry.cn = itemText(call, "cn", false, ServiceLimits::cnMaxChars, ServiceTexts::cnEmpty, ServiceTexts::cnLength);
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
    entry.t_class = highlight[0] - '0';
    entry.group_id = call.id("tid", false);

    long long id = 0;
    switch (call.store().add_entry(user, entry, call.now(), ServiceLimits::entriesPerGroup, id)) {
    case ServiceStore::EntryAdded::no_group: throw Refusal{ServiceTexts::groupMissing};
    case ServiceStore::EntryAdded::limit_reached: throw Refusal{ServiceTexts::entryCount};
    case ServiceStore::EntryAdded::created: break;
    }
    ApiJson answer = ApiAnswer::success(ServiceTexts::added);
    answer["data"] = id;
    return answer;
}
