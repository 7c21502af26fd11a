/*
 * Talks to the documentation service in two exchanges, first the group list and then the entry
 * list, and turns each JSON answer into DocRecords. readList() holds the shared handling: it
 * parses the answer, maps the codes "101" and "102" to their statuses, and counts a list as Done
 * only if it produced at least one record. fetchGroups() and fetchEntries() supply the request and
 * the reader. run() chains both lists through one DocTables, passes log lines and progress to the
 * view, and rewrites the database only when both lists gave records.
 */
#include "DocSync.h"

#include "DocSyncTexts.h"
#include "docdb/DocTables.h"
#include "net/CloudApi.h"
#include "net/JsonDoc.h"
#include "net/ServiceRequests.h"

#include <cstdlib>

namespace T = DocSyncTexts;

namespace {

// atoi yields 0 for text that does not begin with a number, so such a member reads as 0.
int asInt(const JsonDoc& doc, const char* member) { return std::atoi(doc.get_text(member).c_str()); }

// Element `index` of "data" as a document of its own: the element is an
// object, or a text holding one. False for an empty element.
bool elementAt(const JsonDoc& answer, int index, JsonDoc& element) {
    const std::string text = answer.get_text("data[" + std::to_string(index) + "]");
    return !text.empty() && element.parse(text) && element.type_of() == JsonDoc::type_object;
}

// One list: the exchange, its envelope and `read`, which appends the
// answer's records. A bad answer, "101"/"102" or not a single record leave
// the list without records and with the status that says why.
template <typename Read>
DocSync::List readList(const ServiceEndpoints& endpoints, const ServiceRequest& request, DocSync::Status unusable,
                       Read read) {
    DocSync::List list;
    // The status starts as the list's unusable value and becomes Done only after records were
    // read, so every early return reports unusable unless a code replaces it.
    list.status = unusable;
    JsonDoc answer;
    const std::string text = CloudApi::exchange(endpoints, request);
    if (text.empty() || !answer.parse(text) || answer.type_of() != JsonDoc::type_object) return list;
    list.answered = true;
    list.msg = answer.get_text("msg");
    const std::string code = answer.get_text("code");
    if (code == "101") {
        list.status = DocSync::Status::Refused;
        return list;
    }
    if (code == "102") {
        list.status = DocSync::Status::SessionEnded;
        return list;
    }
    read(answer, list);
    // An answer with no record also drops its progress pairs, so no caller shows progress for a
    // list that ends the run.
    if (list.records.empty()) {
        list.progress.clear();
        return list;
    }
    list.status = DocSync::Status::Done;
    return list;
}

}  // namespace

DocSync::List DocSync::fetchGroups(const ServiceEndpoints& endpoints, const std::string& extensionIds) {
    return readList(endpoints, ServiceRequests::doc_groups(extensionIds), Status::GroupsUnusable,
                    [](const JsonDoc& answer, List& list) { appendGroups(answer, list.records); });
}

DocSync::List DocSync::fetchEntries(const ServiceEndpoints& endpoints, const std::string& extensionIds) {
    return readList(endpoints, ServiceRequests::doc_update(extensionIds), Status::EntriesUnusable,
                    [](const JsonDoc& answer, List& list) {
                        appendEntries(answer, list.records,
                                      [&list](int done, int total) { list.progress.emplace_back(done, total); });
                    });
}

DocSync::Result DocSync::run(const ServiceEndpoints& endpoints, const std::string& databasePath, DocSyncView& view) {
    Result result;
    const DocTables tables(databasePath);
    // The ids are read once, before any exchange, and the same text goes to both requests.
    const std::string ids = tables.extensionIds();
    // Shows a list the way the window does; false when the run ends with it.
    auto take = [&](List list) {
        if (list.answered) view.appendLog(list.msg);
        for (const auto& [done, total] : list.progress) view.showProgress(done, total);
        result.status = list.status;
        if (list.status != Status::Done) {
            // Only the service's own refusals carry msg into the result; for unusable lists msg
            // stays empty.
            if (list.status == Status::Refused || list.status == Status::SessionEnded) result.msg = list.msg;
            return false;
        }
        for (DocRecord& r : list.records) result.records.push_back(std::move(r));
        return true;
    };
    // The || stops at the first failing list, so the entry exchange is skipped when the groups
    // fail. Clearing removes the groups already taken when the entries fail afterwards.
    if (!take(fetchGroups(endpoints, ids)) || !take(fetchEntries(endpoints, ids))) {
        result.records.clear();
        return result;
    }
    result.rewritten = tables.rewrite(result.records);
    if (!result.rewritten) view.appendLog(T::cacheFailedLogLine);
    return result;
}

int DocSync::dataSize(const JsonDoc& answer) {
    return answer.type_of("data") == JsonDoc::type_array ? answer.count("data") : 0;
}

void DocSync::appendGroups(const JsonDoc& answer, DocList& out) {
    const int n = dataSize(answer);
    for (int i = 0; i < n; ++i) {
        JsonDoc group;
        if (elementAt(answer, i, group)) out.push_back(DocRecord::group(asInt(group, "Id"), group.get_text("name")));
    }
}

bool DocSync::entryAt(const JsonDoc& answer, int index, DocRecord& entry) {
    JsonDoc e;
    if (!elementAt(answer, index, e)) return false;
    entry = DocRecord::entry(asInt(e, "Id"), asInt(e, "type"), asInt(e, "t_class"), e.get_text("cn"), e.get_text("en"),
                             e.get_text("content"), asInt(e, "is_fun"));
    return true;
}

std::vector<std::string> DocSync::progressLines(int done, int total) {
    // A zero or negative total yields no lines, which also keeps the division below from dividing
    // by zero.
    if (total <= 0) return {};
    // The product is computed in long long so that done * 100 cannot overflow int. For example,
    // done 3 and total 8 give 300 / 8 = 37, a bar of 18 pieces, and "37%".
    const int percent = static_cast<int>(static_cast<long long>(done) * 100 / total);
    std::string bar;
    for (int i = 0; i < percent / 2; ++i) bar += T::progressBarPiece;
    std::vector<std::string> lines{T::progressPrefix + bar + std::to_string(percent) + "%"};
    // The finished line appears only when the truncated percent is exactly 100, which needs done
    // to be at least total.
    if (percent == 100) lines.push_back(T::progressFinished);
    return lines;
}
