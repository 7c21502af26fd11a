/*
 * Turns each service operation into a ServiceRequest holding method, path, body and two
 * answer-handling flags; nothing is sent here. Local helpers build a GET or POST under the API
 * prefix, then endsSession and documentation adjust the flags, and each public call stacks the
 * ones it needs. Values are encoded per parameter with one of the three url_encode mixes, while
 * tokens are put in as given.
 */
#include "net/ServiceRequests.h"

#include "net/HttpRequestOptions.h"
#include "net/HttpText.h"

namespace {

const char* const api = "/index.php/Api/";

// The "?" is added only with a non-empty query, so get("X") gives "/index.php/Api/X" without a
// dangling "?".
ServiceRequest get(const std::string& action, const std::string& query = std::string()) {
    ServiceRequest request;
    request.method = HttpMethod::get;
    request.path = api + action + (query.empty() ? std::string() : "?" + query);
    return request;
}

ServiceRequest post(const std::string& action, const std::string& body) {
    ServiceRequest request;
    request.method = HttpMethod::post;
    request.path = api + action;
    request.body = body;
    return request;
}

// Takes the request by value and returns the changed copy, so the helpers nest around get or post
// in any order.
ServiceRequest endsSession(ServiceRequest request) {
    request.handles_session_end = true;
    return request;
}

ServiceRequest documentation(ServiceRequest request) {
    request.reports_bad_answer = false;
    return request;
}

// With no extension ids, the call is a GET without values; otherwise it is a POST of "ids=" in the
// G form. Either way it is a documentation call that still ends the session on "102".
ServiceRequest idsCall(const std::string& action, const std::string& extension_ids) {
    return endsSession(documentation(
        extension_ids.empty() ? get(action) : post(action, "ids=" + ServiceRequests::encode_g(extension_ids))));
}

}  // namespace

std::string ServiceRequests::encode_u(const std::string& text) { return url_encode(text, true, true); }
std::string ServiceRequests::encode_g(const std::string& text) { return url_encode(text, false, false); }
std::string ServiceRequests::encode_a(const std::string& text) { return url_encode(text, false, true); }

ServiceRequest ServiceRequests::log_in(const std::string& user_name, const std::string& password) {
    // Login sends its credentials in the GET query, not in a body.
    return get("User/login", "username=" + encode_u(user_name) + "&password=" + encode_u(password));
}

ServiceRequest ServiceRequests::register_user(const std::string& user_name, const std::string& password) {
    return post("User/register", "username=" + encode_u(user_name) + "&password=" + encode_u(password));
}

ServiceRequest ServiceRequests::list_code(const std::string& token, const std::string& keyword) {
    // Encoded like the titles, so "&", "=", "%" and Chinese text arrive intact.
    return endsSession(post("Code/codeList", "token=" + token + "&keyword=" + encode_u(keyword)));
}

ServiceRequest ServiceRequests::upload_code(const std::string& token, const std::string& code, const std::string& title,
                                            const std::string& describe, bool is_public) {
    // The code uses a fourth flag mix, differing from the U form only in the second flag.
    // is_private is "2" for a public upload and "1" otherwise.
    return endsSession(post("Code/saveCode", "token=" + token + "&code=" + url_encode(code, true, false) +
                                                 "&title=" + encode_u(title) + "&describe=" + encode_u(describe) +
                                                 "&is_private=" + (is_public ? "2" : "1")));
}

ServiceRequest ServiceRequests::fetch_code(const std::string& token, const std::string& title) {
    return endsSession(get("Code/findContent", "token=" + token + "&title=" + encode_u(title)));
}

ServiceRequest ServiceRequests::delete_code(const std::string& token, const std::string& title) {
    return endsSession(get("Code/delCode", "token=" + token + "&title=" + encode_u(title)));
}

ServiceRequest ServiceRequests::doc_groups(const std::string& extension_ids) {
    return idsCall("Lib/getgroup", extension_ids);
}

ServiceRequest ServiceRequests::doc_update(const std::string& extension_ids) {
    return idsCall("Lib/updatedocs", extension_ids);
}

// It has an empty POST body and, unlike doc_groups, is not marked as ending the session.
ServiceRequest ServiceRequests::all_doc_groups() { return documentation(post("Lib/getAlldocs", std::string())); }

ServiceRequest ServiceRequests::doc_list(const std::string& group_ids) {
    // The group ids go into the body unencoded, unlike the extension ids of doc_groups.
    return documentation(post("Lib/getdocslist", "ids=" + group_ids));
}

ServiceRequest ServiceRequests::my_groups(const std::string& token) {
    return endsSession(post("Lib/getMygroup", "token=" + token));
}

ServiceRequest ServiceRequests::my_entries(const std::string& token) {
    return endsSession(post("Lib/getMydocs", "token=" + token));
}

ServiceRequest ServiceRequests::add_group(const std::string& token, const std::string& name) {
    return endsSession(post("Lib/addgroup", "token=" + token + "&name=" + encode_a(name)));
}

ServiceRequest ServiceRequests::delete_doc_item(const std::string& token, int id) {
    // The id is written as plain decimal text, e.g. 42 gives "&id=42".
    return endsSession(post("Lib/delgroup", "token=" + token + "&id=" + std::to_string(id)));
}

ServiceRequest ServiceRequests::publish_group(const std::string& token, int group_id) {
    // The group id goes out in the G form, where add_entry sends its "tid" unencoded.
    return endsSession(post("Lib/setonly", "token=" + token + "&tid=" + encode_g(std::to_string(group_id))));
}

ServiceRequest ServiceRequests::add_entry(const std::string& token, const std::string& cn, const std::string& en,
                                          const std::string& content, bool is_function, int highlight_type,
                                          int group_id) {
    // isfun is "1" or "0", and "t" and "tid" are plain decimal numbers; the three texts use the A
    // form.
    return endsSession(post("Lib/adddocs", "token=" + token + "&cn=" + encode_a(cn) + "&en=" + encode_a(en) +
                                               "&content=" + encode_a(content) + "&isfun=" + (is_function ? "1" : "0") +
                                               "&t=" + std::to_string(highlight_type) +
                                               "&tid=" + std::to_string(group_id)));
}

// It lies outside the API prefix and keeps the default flags; VersionCheck::fetch uses only its
// path.
ServiceRequest ServiceRequests::latest_version() {
    ServiceRequest request;
    request.method = HttpMethod::get;
    request.path = "/version.php";
    return request;
}
