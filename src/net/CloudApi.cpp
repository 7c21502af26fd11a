/*
 * Runs the web service requests: each named call builds a ServiceRequest, and call() shows the
 * requesting status, fetches the answer and hands it to finish(). finish() parses the JSON
 * envelope, logs its msg and turns the failure flag and code into an outcome. fetch() and
 * exchange() are static and touch no window, so they can run off the GUI thread; begin() and
 * finish() use the stored view, session and UI. The session's token is read at each call, so a log
 * in between changes later requests.
 */
#include "net/CloudApi.h"

#include "net/HttpClient.h"
#include "net/ServiceTexts.h"
#include "net/ServiceView.h"
#include "net/UserSession.h"
#include "platform/PlatformUi.h"
#include "platform/TextCodec.h"

#include <cstring>
#include <utility>

// The session, view and UI are held by reference and must outlive this object; the endpoints are
// moved in.
CloudApi::CloudApi(ServiceEndpoints endpoints, UserSession& session, ServiceView& view, PlatformUi& ui)
    : endpoints_(std::move(endpoints)), session_(session), view_(view), ui_(ui) {}

ServiceExchange CloudApi::fetch(const ServiceEndpoints& endpoints, const ServiceRequest& request, long time_limit_ms) {
    HttpRequestOptions options;
    options.url = endpoints.service_url(request.path);
    options.method = request.method;
    options.time_limit_ms = time_limit_ms;
    // Only a POST carries the request body as form text; other methods send none from here.
    if (request.method == HttpMethod::post) options.form_text = request.body;
    const std::string body = HttpClient::request(options);
    // strlen cuts the body at its first zero byte before the UTF-8 to GBK conversion;
    // options.failed is read after request() has set it.
    return ServiceExchange{utf8_to_gbk(std::string(body.c_str(), std::strlen(body.c_str()))), options.failed};
}

std::string CloudApi::exchange(const ServiceEndpoints& endpoints, const ServiceRequest& request) {
    return fetch(endpoints, request).text;
}

ServiceAnswer CloudApi::call(const ServiceRequest& request) {
    begin();
    // call() always uses the default time limit (0).
    return finish(request, fetch(endpoints_, request));
}

void CloudApi::begin() { view_.setStatus(ServiceTexts::requesting, ServiceColours::requestStatus); }

ServiceAnswer CloudApi::finish(const ServiceRequest& request, const ServiceExchange& exchanged) {
    ServiceAnswer answer;
    view_.setStatus(ServiceTexts::requestFinished, ServiceColours::requestStatus);

    // The envelope is a JSON object; anything else is not an answer.
    const bool parsed = answer.doc.parse(exchanged.text) && answer.doc.type_of() == JsonDoc::type_object;
    answer.code = answer.doc.get_text("code");
    answer.msg = answer.doc.get_text("msg");
    view_.appendLog(answer.msg);

    // The checks run in this order, so a failed exchange is reported as a network failure, never
    // as bad data. Without reports_bad_answer, a failed or unreadable exchange falls through to
    // the code checks, and with no code it ends as success.
    if (exchanged.failed && request.reports_bad_answer) {
        ui_.messageBox(ServiceTexts::networkFailure, ServiceTexts::networkFailureCaption, PlatformUi::Icon::Warning);
        answer.outcome = ServiceAnswer::Outcome::network_failed;
    } else if (!parsed && request.reports_bad_answer) {
        ui_.messageBox(ServiceTexts::serverDataError, ServiceTexts::serverErrorCaption, PlatformUi::Icon::Warning);
        answer.outcome = ServiceAnswer::Outcome::bad_answer;
    } else if (answer.code == "101") {
        ui_.messageBox(answer.msg, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        answer.outcome = ServiceAnswer::Outcome::failed;
    } else if (answer.code == "102" && request.handles_session_end) {
        session_.end_session();
        ui_.messageBox(answer.msg, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        view_.sessionEnded();
        answer.outcome = ServiceAnswer::Outcome::session_ended;
    } else {
        answer.outcome = ServiceAnswer::Outcome::success;
    }
    return answer;
}

ServiceAnswer CloudApi::log_in(const std::string& user_name, const std::string& password) {
    return call(ServiceRequests::log_in(user_name, password));
}

ServiceAnswer CloudApi::register_user(const std::string& user_name, const std::string& password) {
    return call(ServiceRequests::register_user(user_name, password));
}

ServiceAnswer CloudApi::list_code(const std::string& keyword) {
    return call(ServiceRequests::list_code(session_.token(), keyword));
}

ServiceAnswer CloudApi::upload_code(const std::string& code, const std::string& title, const std::string& describe,
                                    bool is_public) {
    // Only the code text is converted from GBK to UTF-8 here; title and describe are passed as
    // given.
    return call(ServiceRequests::upload_code(session_.token(), gbk_to_utf8(code), title, describe, is_public));
}

ServiceAnswer CloudApi::fetch_code(const std::string& title) {
    return call(ServiceRequests::fetch_code(session_.token(), title));
}

ServiceAnswer CloudApi::delete_code(const std::string& title) {
    return call(ServiceRequests::delete_code(session_.token(), title));
}

ServiceAnswer CloudApi::all_doc_groups() { return call(ServiceRequests::all_doc_groups()); }

ServiceAnswer CloudApi::doc_list(const std::string& group_ids) { return call(ServiceRequests::doc_list(group_ids)); }

ServiceAnswer CloudApi::my_groups() { return call(ServiceRequests::my_groups(session_.token())); }

ServiceAnswer CloudApi::my_entries() { return call(ServiceRequests::my_entries(session_.token())); }

ServiceAnswer CloudApi::add_group(const std::string& name) {
    return call(ServiceRequests::add_group(session_.token(), name));
}

ServiceAnswer CloudApi::delete_doc_item(int id) { return call(ServiceRequests::delete_doc_item(session_.token(), id)); }

ServiceAnswer CloudApi::publish_group(int group_id) {
    return call(ServiceRequests::publish_group(session_.token(), group_id));
}

ServiceAnswer CloudApi::add_entry(const std::string& cn, const std::string& en, const std::string& content,
                                  bool is_function, int highlight_type, int group_id) {
    return call(ServiceRequests::add_entry(session_.token(), cn, en, content, is_function, highlight_type, group_id));
}
