#pragma once
// Every request ZAV sends to its web service, built from the caller's values
// (GBK). Values are encoded per call as the service expects them:
//   U  url_encode(text, true, true)   UTF-8; letters, digits, "-", "." kept
//   G  url_encode(text, false, false) the GBK bytes, every byte as %XX
//   A  url_encode(text, false, true)  the UTF-8 bytes, every byte as %XX
//   R  raw, unencoded (the session token always, some ids and keywords)
// A token is always the first value of its request.
//
// Pure; thread-safe.
#include <string>

struct ServiceRequest {
    int method = 0;    // HttpMethod::get or HttpMethod::post
    std::string path;  // path on the service host, with the query of a GET
    std::string body;  // form body of a POST ('key=value&key=value')
    // A "102" answer ends the session (calls that send a token, and the
    // documentation synchronisation).
    bool handles_session_end = false;
    // Account, cloud code and authoring calls report an empty or unreadable
    // answer and go no further; documentation calls leave that to the caller.
    bool reports_bad_answer = true;
};

class ServiceRequests {
public:
    static std::string encode_u(const std::string& text);
    static std::string encode_g(const std::string& text);
    static std::string encode_a(const std::string& text);

    // Account.
    static ServiceRequest log_in(const std::string& user_name, const std::string& password);
    static ServiceRequest register_user(const std::string& user_name, const std::string& password);

    // Cloud code library. The keyword, titles and texts are U-encoded. The
    // uploaded code is UTF-8 already (the editor's own text, which may hold
    // characters GBK cannot); every other text is GBK.
    static ServiceRequest list_code(const std::string& token, const std::string& keyword);
    static ServiceRequest upload_code(const std::string& token, const std::string& code, const std::string& title,
                                      const std::string& describe, bool is_public);
    static ServiceRequest fetch_code(const std::string& token, const std::string& title);
    static ServiceRequest delete_code(const std::string& token, const std::string& title);

    // Documentation. `extension_ids` is "7,9," (each id followed by ","); when
    // it is empty the call is a GET without values.
    static ServiceRequest doc_groups(const std::string& extension_ids);
    static ServiceRequest doc_update(const std::string& extension_ids);
    static ServiceRequest all_doc_groups();
    static ServiceRequest doc_list(const std::string& group_ids);

    // Authoring of own documentation groups and entries.
    static ServiceRequest my_groups(const std::string& token);
    static ServiceRequest my_entries(const std::string& token);
    static ServiceRequest add_group(const std::string& token, const std::string& name);
    static ServiceRequest delete_doc_item(const std::string& token, int id);
    static ServiceRequest publish_group(const std::string& token, int group_id);
    static ServiceRequest add_entry(const std::string& token, const std::string& cn, const std::string& en,
                                    const std::string& content, bool is_function, int highlight_type, int group_id);

    // The latest released version (plain text answer).
    static ServiceRequest latest_version();
};
