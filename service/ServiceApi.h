#pragma once
// The service's calls by method and path, and how each ends: a call's own
// answer on success, "101" with a Chinese msg for every refusal (bad values,
// limits, a store that is down), "102" when the token names nobody. Knows
// nothing of HTTP libraries: ServiceServer hands it plain requests.
//
// Thread-safe: keeps no state of its own beyond the route table.
#include "AccountCalls.h"
#include "CodeCalls.h"
#include "DocCalls.h"

#include <functional>
#include <string>
#include <vector>

class OfficialDocs;
class PasswordHasher;
class ServiceStore;

struct ApiRequest {
    std::string method;  // "GET", "POST"
    std::string path;    // without the query
    std::string query;   // raw text after "?"
    std::string body;
    std::string remote_address;
};

struct ApiReply {
    int status = 200;
    std::string content_type = "application/json; charset=utf-8";
    std::string body;
    std::string code;  // the answer's "code", for the request log
};

class ServiceApi {
public:
    ServiceApi(ServiceStore& store, const OfficialDocs& official, PasswordHasher& hasher, std::string version_text,
               long long token_idle_seconds);

    ApiReply handle(const ApiRequest& request) const;

    static ApiReply unknown_path();
    static ApiReply body_too_large();
    static ApiReply bad_request();

private:
    struct Route {
        const char* method;
        std::string path;
        const char* raw_tail_key;  // a value read raw to the end of the text, or ""
        std::function<ApiAnswer(const CallContext&)> run;
    };

    ServiceStore& store_;
    std::string versionText_;
    long long tokenIdleSeconds_;
    AccountCalls accounts_;
    CodeCalls codes_;
    DocCalls docs_;
    std::vector<Route> routes_;
};
