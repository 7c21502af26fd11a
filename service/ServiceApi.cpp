/*
 * Routes a plain request to one of the call groups and turns every outcome into a JSON reply. The
 * constructor builds the route table once, with each path under /index.php/Api/. handle matches
 * path and method against that table, then builds a CallContext from the query (GET) or body
 * (other methods) and the current time. It maps a thrown Refusal, SessionEnded, StoreError or
 * other exception to a refusal answer. /version.php is answered as plain text before the table is
 * looked at.
 */
#include "ServiceApi.h"

#include "CallContext.h"
#include "CallOutcome.h"
#include "ServiceTexts.h"
#include "store/StoreError.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// Every reply carries the answer's code for the request log; status stays 200 unless given, so the
// refusals thrown by calls go out with 200 as well.
ApiReply jsonReply(const ApiAnswer& answer, int status = 200) {
    ApiReply reply;
    reply.status = status;
    reply.body = answer.text();
    reply.code = answer.code();
    return reply;
}

}  // namespace

ServiceApi::ServiceApi(ServiceStore& store, const OfficialDocs& official, PasswordHasher& hasher,
                       std::string version_text, long long token_idle_seconds)
    : store_(store),
      versionText_(std::move(version_text)),
      tokenIdleSeconds_(token_idle_seconds),
      accounts_(hasher),
      docs_(official) {
    const char* const api = "/index.php/Api/";
    // raw_tail_key names one value that FormValues reads raw to the end of the text; only
    // Code/codeList sets one, "keyword".
    auto add = [&](const char* method, const std::string& action, std::function<ApiAnswer(const CallContext&)> run,
                   const char* raw_tail_key = "") {
        routes_.push_back(Route{method, api + action, raw_tail_key, std::move(run)});
    };
    add("GET", "User/login", [this](const CallContext& c) { return accounts_.log_in(c); });
    add("POST", "User/register", [this](const CallContext& c) { return accounts_.register_user(c); });
    add(
        "POST", "Code/codeList", [this](const CallContext& c) { return codes_.list(c); }, "keyword");
    add("POST", "Code/saveCode", [this](const CallContext& c) { return codes_.save(c); });
    add("GET", "Code/findContent", [this](const CallContext& c) { return codes_.find(c); });
    add("GET", "Code/delCode", [this](const CallContext& c) { return codes_.remove(c); });
    add("GET", "Lib/getgroup", [this](const CallContext& c) { return docs_.groups(c, false); });
    // On POST a non-empty "ids" value switches groups and update to their filtered form; the GET
    // routes always pass false.
    add("POST", "Lib/getgroup",
        [this](const CallContext& c) { return docs_.groups(c, !c.raw_or_empty("ids").empty()); });
    add("GET", "Lib/updatedocs", [this](const CallContext& c) { return docs_.update(c, false); });
    add("POST", "Lib/updatedocs",
        [this](const CallContext& c) { return docs_.update(c, !c.raw_or_empty("ids").empty()); });
    add("POST", "Lib/getAlldocs", [this](const CallContext& c) { return docs_.all_published(c); });
    add("POST", "Lib/getdocslist", [this](const CallContext& c) { return docs_.published_list(c); });
    add("POST", "Lib/getMygroup", [this](const CallContext& c) { return docs_.my_groups(c); });
    add("POST", "Lib/getMydocs", [this](const CallContext& c) { return docs_.my_entries(c); });
    add("POST", "Lib/addgroup", [this](const CallContext& c) { return docs_.add_group(c); });
    add("POST", "Lib/delgroup", [this](const CallContext& c) { return docs_.delete_item(c); });
    add("POST", "Lib/setonly", [this](const CallContext& c) { return docs_.publish(c); });
    add("POST", "Lib/adddocs", [this](const CallContext& c) { return docs_.add_entry(c); });
}

ApiReply ServiceApi::unknown_path() { return jsonReply(ApiAnswer::refusal(ServiceTexts::unknownPath), 404); }

ApiReply ServiceApi::body_too_large() { return jsonReply(ApiAnswer::refusal(ServiceTexts::bodyTooLarge), 413); }

ApiReply ServiceApi::bad_request() { return jsonReply(ApiAnswer::refusal(ServiceTexts::badRequest), 400); }

ApiReply ServiceApi::handle(const ApiRequest& request) const {
    if (request.path == "/version.php") {
        if (request.method != "GET" && request.method != "HEAD")
            return jsonReply(ApiAnswer::refusal(ServiceTexts::wrongMethod), 405);
        ApiReply reply;
        reply.content_type = "text/plain; charset=utf-8";
        reply.body = versionText_;
        return reply;
    }
    const Route* route = nullptr;
    bool pathKnown = false;
    // The loop does not stop at the first path match, so a path registered for both GET and POST
    // (Lib/getgroup, Lib/updatedocs) still finds its method. pathKnown tells a wrong method (405)
    // from an unknown path (404).
    for (const Route& candidate : routes_) {
        if (request.path != candidate.path) continue;
        pathKnown = true;
        if (request.method == candidate.method) route = &candidate;
    }
    if (!route) return pathKnown ? jsonReply(ApiAnswer::refusal(ServiceTexts::wrongMethod), 405) : unknown_path();

    // GET reads its values from the query and every other method from the body, so a POST's query
    // string is not read.
    const std::string& values = request.method == "GET" ? request.query : request.body;
    try {
        // The context is built inside the try, so anything its construction throws is mapped by
        // the handlers below too.
        CallContext call(FormValues(values, route->raw_tail_key), request.remote_address,
                         static_cast<long long>(std::time(nullptr)), store_, tokenIdleSeconds_);
        return jsonReply(route->run(call));
    } catch (const Refusal& refusal) {
        return jsonReply(ApiAnswer::refusal(refusal));
    } catch (const SessionEnded&) {
        return jsonReply(ApiAnswer::session_ended(ServiceTexts::sessionExpired));
    } catch (const StoreError& error) {
        std::fprintf(stderr, "zav-service: store: %s\n", error.what());
        return jsonReply(ApiAnswer::refusal(ServiceTexts::serviceUnavailable));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zav-service: %s %s: %s\n", request.method.c_str(), request.path.c_str(), error.what());
        return jsonReply(ApiAnswer::refusal(ServiceTexts::badRequest));
    }
}
