#include "DocSync.h"

#include "DocSyncTexts.h"
#include "docdb/DocTables.h"
#include "net/CloudApi.h"
#include "net/JsonDoc.h"
#include "net/ServiceRequests.h"

#include <cstdlib>

namespace T = DocSyncTexts;

namespace {

int asInt(const JsonDoc& doc, const char* member) { return std::atoi(doc.get_text(member).c_str()); }

// Element `index` of "data" as a document of its own: the element is an
// object, or a text holding one. False for an empty element.
bool elementAt(const JsonDoc& answer, int index, JsonDoc& element) {
    const std::string text = answer.get_text("data[" + std::to_string(index) + "]");
    return !text.empty() && element.parse(text) && element.type_of() == JsonDoc::type_object;
}

// One exchange with its envelope: false when the answer is empty or not a
// JSON object (nothing is logged then); otherwise msg is logged.
bool fetch(const ServiceEndpoints& endpoints, const ServiceRequest& request, DocSyncView& view, JsonDoc& answer,
           std::string& code, std::string& msg) {
    const std::string text = CloudApi::exchange(endpoints, request);
    if (text.empty() || !answer.parse(text) || answer.type_of() != JsonDoc::type_object) return false;
    code = answer.get_text("code");
    msg = answer.get_text("msg");
    view.appendLog(msg);
    return true;
}

// "101" and "102" end the run with their msg.
bool endsRun(const std::string& code, const std::string& msg, DocSync::Result& result) {
    if (code == "101") result.status = DocSync::Status::Refused;
    else if (code == "102") result.status = DocSync::Status::SessionEnded;
    else return false;
    result.msg = msg;
    return true;
}

// One list of the synchronisation: the exchange, its envelope and `read`,
// which appends the answer's records. False when the run ends here (then
// `result` says why): a bad answer, "101"/"102", or not a single record.
template <typename Read>
bool readList(const ServiceEndpoints& endpoints, const ServiceRequest& request, DocSyncView& view,
              DocSync::Status unusable, DocSync::Result& result, DocList& records, Read read) {
    JsonDoc answer;
    std::string code, msg;
    result.status = unusable;
    if (!fetch(endpoints, request, view, answer, code, msg)) return false;
    if (endsRun(code, msg, result)) return false;
    const std::size_t before = records.size();
    read(answer, records);
    return records.size() > before;
}

}  // namespace

DocSync::Result DocSync::run(const ServiceEndpoints& endpoints, const std::string& databasePath, DocSyncView& view) {
    Result result;
    const DocTables tables(databasePath);
    const std::string ids = tables.extensionIds();
    DocList records;
    if (!readList(endpoints, ServiceRequests::doc_groups(ids), view, Status::GroupsUnusable, result, records,
                  [](const JsonDoc& answer, DocList& out) { appendGroups(answer, out); }))
        return result;
    if (!readList(endpoints, ServiceRequests::doc_update(ids), view, Status::EntriesUnusable, result, records,
                  [&view](const JsonDoc& answer, DocList& out) {
                      appendEntries(answer, out, [&view](int done, int total) { view.showProgress(done, total); });
                  }))
        return result;

    result.status = Status::Done;
    result.rewritten = tables.rewrite(records);
    if (!result.rewritten) view.appendLog(T::cacheFailedLogLine);
    result.records = std::move(records);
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
    entry = DocRecord::entry(asInt(e, "Id"), asInt(e, "type"), asInt(e, "t_class"), e.get_text("cn"),
                             e.get_text("en"), e.get_text("content"), asInt(e, "is_fun"));
    return true;
}

std::vector<std::string> DocSync::progressLines(int done, int total) {
    if (total <= 0) return {};
    const int percent = static_cast<int>(static_cast<long long>(done) * 100 / total);
    std::string bar;
    for (int i = 0; i < percent / 2; ++i) bar += T::progressBarPiece;
    std::vector<std::string> lines{T::progressPrefix + bar + std::to_string(percent) + "%"};
    if (percent == 100) lines.push_back(T::progressFinished);
    return lines;
}
