#pragma once
// One complete, blocking HTTP/1.1 exchange over libcurl.
//
// request() connects, sends one request with the generated header block and
// the optional body, reads the whole answer, extracts the cookies it sets and
// closes everything before it returns. Nothing survives between exchanges: no
// connection reuse, no cookie store, no cache. Redirects are followed unless
// no_redirect is set. The status code is not examined: the body of any answer,
// an error page included, is the result. A failed or stalled exchange (see
// NetLimits.h) gives an empty result.
//
// Header block sent (written back to extra_headers), each line added only
// when its name is not yet in the block:
//   "Accept: */*", "Referer: " + url, "Accept-Language: zh-cn",
//   for POST "Content-Type: application/x-www-form-urlencoded",
//   and "Cookie: " + cookies when cookies are given and not empty.
// libcurl adds Host, User-Agent (the agent from a "User-Agent:" line of the
// extra headers, else NetLimits::defaultAgent) and Content-Length.
//
// Thread-safe: keeps no shared state; may be called on any thread at once.
#include "net/HttpRequestOptions.h"

#include <string>

class HttpClient {
public:
    // Returns the answer body bytes exactly as received.
    static std::string request(HttpRequestOptions& options);

    // The agent string the exchange announces for these extra headers.
    static std::string agent_for(const std::string& extra_headers);
    // The header block for a request (step by step as documented above).
    static std::string header_block(const std::string& extra_headers, const std::string& url, int method,
                                    const std::string& cookies);
};
