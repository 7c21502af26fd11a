#pragma once
// The web service calls of ZAV and their one common sequence.
//
// call() runs a request the way every call made from a window runs (GUI
// thread, blocking):
//   status "请求中..." (green) -> exchange -> status "请求结束" -> parse ->
//   "code" and "msg" -> msg appended to the log (every call, even an empty
//   msg) -> then by code:
//   - no answer at all (no connection, time limit, answer too large) when
//     the request reports it: message "网络请求失败..." under "网络异常";
//     outcome network_failed;
//   - empty or unreadable answer, or one that is not a JSON object (when the
//     request reports it): message
//     "抱歉，服务器数据异常" under "服务器异常"; outcome bad_answer;
//   - "101": msg in a message box (exclamation); outcome failed;
//   - "102" (requests that handle it): UserSession::end_session(), msg in a
//     message box (exclamation), ServiceView::sessionEnded(); outcome
//     session_ended;
//   - anything else: success; the caller reads the call's own members.
// Each named call below builds its request (ServiceRequests) and runs call();
// token calls use the session's current token.
//
// The three steps apart, for a caller that runs the exchange off the GUI
// thread (ServiceCallRunner): begin() on the GUI thread, fetch() on any
// thread, finish() back on the GUI thread. exchange() is fetch() for the
// documentation synchronisation on worker threads.
#include "net/ServiceAnswer.h"
#include "net/ServiceEndpoints.h"
#include "net/ServiceRequests.h"

#include <string>

class PlatformUi;

// What came back from one exchange: the answer as GBK text, and whether the
// exchange failed (then the text is empty).
struct ServiceExchange {
    std::string text;
    bool failed = false;
};
class ServiceView;
class UserSession;

class CloudApi {
public:
    CloudApi(ServiceEndpoints endpoints, UserSession& session, ServiceView& view, PlatformUi& ui);

    ServiceAnswer call(const ServiceRequest& request);

    // GUI thread: the status "请求中..." on the calling window.
    void begin();
    // Any thread: the exchange; `time_limit_ms` 0 is the usual limit.
    static ServiceExchange fetch(const ServiceEndpoints& endpoints, const ServiceRequest& request,
                                 long time_limit_ms = 0);
    // GUI thread: status "请求结束", parse, log line, and the codes' handling.
    ServiceAnswer finish(const ServiceRequest& request, const ServiceExchange& exchanged);

    const ServiceEndpoints& endpoints() const { return endpoints_; }
    UserSession& session() { return session_; }

    // The answer text of a request: body up to its first zero byte, UTF-8
    // converted to GBK. Empty when the exchange failed. Any thread.
    static std::string exchange(const ServiceEndpoints& endpoints, const ServiceRequest& request);

    ServiceAnswer log_in(const std::string& user_name, const std::string& password);
    ServiceAnswer register_user(const std::string& user_name, const std::string& password);

    ServiceAnswer list_code(const std::string& keyword);
    ServiceAnswer upload_code(const std::string& code, const std::string& title, const std::string& describe,
                              bool is_public);
    ServiceAnswer fetch_code(const std::string& title);
    ServiceAnswer delete_code(const std::string& title);

    ServiceAnswer all_doc_groups();
    ServiceAnswer doc_list(const std::string& group_ids);

    ServiceAnswer my_groups();
    ServiceAnswer my_entries();
    ServiceAnswer add_group(const std::string& name);
    ServiceAnswer delete_doc_item(int id);
    ServiceAnswer publish_group(int group_id);
    ServiceAnswer add_entry(const std::string& cn, const std::string& en, const std::string& content, bool is_function,
                            int highlight_type, int group_id);

private:
    ServiceEndpoints endpoints_;
    UserSession& session_;
    ServiceView& view_;
    PlatformUi& ui_;
};
