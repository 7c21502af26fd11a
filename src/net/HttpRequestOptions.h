#pragma once
// The parameters of one HttpClient::request. Only `url` is required. All text
// is GBK. The members marked in/out are rewritten by the exchange; `cookies`
// and `merge_cookies` change behaviour merely by being given, hence optional.
#include <optional>
#include <string>

// Request verbs by number; any other number is sent as GET.
namespace HttpMethod {
inline constexpr int get = 0;
inline constexpr int post = 1;
inline constexpr int head = 2;
inline constexpr int put = 3;
inline constexpr int options = 4;
inline constexpr int del = 5;
inline constexpr int trace = 6;
inline constexpr int connect = 7;

// The verb of a method number after normalisation ("GET" for unknown numbers).
inline const char* verb(int method) {
    static const char* const verbs[] = {"GET", "POST", "HEAD", "PUT", "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    return (method < 0 || method > 7) ? verbs[0] : verbs[method];
}
}  // namespace HttpMethod

struct HttpRequestOptions {
    // in: absolute "http://" or "https://" address; without a scheme it is http.
    std::string url;
    // in: HttpMethod number; outside 0..7 it becomes GET.
    int method = HttpMethod::get;
    // in: body text for every method but GET when body_bytes is empty.
    std::string form_text;
    // in/out: 'name=value; name2=value2' to send. Given, it is the only cookie
    // source of the exchange and on return holds the merged cookies.
    std::optional<std::string> cookies;
    // out: the cookies the answer set, same form.
    std::string returned_cookies;
    // in/out: header lines separated by CR LF (no trailing CR LF); on return
    // the complete header block that was sent.
    std::string extra_headers;
    // out: status line and answer header lines, joined by CR LF.
    std::string returned_headers;
    // in: true keeps redirects from being followed.
    bool no_redirect = false;
    // in/out: body bytes; filled from form_text when empty and the method is
    // not GET.
    std::string body_bytes;
    // in: 'host:port' of an HTTP proxy; empty means a direct connection.
    std::string proxy;
    // in: whether given cookies are merged with the returned ones (default yes).
    std::optional<bool> merge_cookies;
    // in: limit of the whole exchange in milliseconds; 0 means
    // NetLimits::exchangeTimeLimitSeconds.
    long time_limit_ms = 0;
    // out: true when no complete answer arrived (no connection, time limit,
    // answer too large); the result is then empty. A server's empty answer
    // leaves it false.
    bool failed = false;
};
