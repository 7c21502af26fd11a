#include "net/HttpClient.h"

#include "net/HttpText.h"
#include "net/NetLimits.h"
#include "net/UrlParts.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Bytes the transport cannot carry literally in a request line (spaces,
// control and non-ASCII bytes) written as "%XX"; everything else unchanged.
std::string escapeObject(const std::string& object) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : object) {
        if (c <= 0x20 || c >= 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct Transfer {
    std::string body;
    std::vector<std::string> headerLines;  // of the last answer only
    std::size_t headerBytes = 0;           // of every answer of the exchange
};

// Returning less than was delivered ends the exchange (a write error).
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (size * count > NetLimits::maxBodyBytes - transfer->body.size()) return 0;
    transfer->body.append(data, size * count);
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->headerBytes += size * count;
    if (transfer->headerBytes > NetLimits::maxHeaderBytes) return 0;
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // Each answer (a redirect, an interim 100 Continue) starts with its status
    // line; only the last answer's headers are kept.
    if (line.compare(0, 5, "HTTP/") == 0) transfer->headerLines.clear();
    if (!line.empty()) transfer->headerLines.push_back(line);
    return size * count;
}

struct CurlHandles {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandles() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    void addHeader(const std::string& line) {
        if (curl_slist* grown = curl_slist_append(headers, line.c_str())) headers = grown;
    }
};

}  // namespace

std::string HttpClient::agent_for(const std::string& extra_headers) {
    if (gbk_find(extra_headers, "User-Agent:", 0, true) == std::string::npos) return NetLimits::defaultAgent;
    std::string agent = trim_blanks(text_between(extra_headers + "\r\n", "User-Agent:", "\r\n"));
    if (agent.empty()) {
        std::size_t colon = extra_headers.find(':');
        std::string rest = colon == std::string::npos ? std::string() : extra_headers.substr(colon + 1);
        // Only the rest of that line: an agent never carries a line break.
        agent = trim_blanks(rest.substr(0, rest.find_first_of("\r\n")));
    }
    return agent;
}

std::string HttpClient::header_block(const std::string& extra_headers, const std::string& url, int method,
                                     const std::string& cookies) {
    std::string block = extra_headers;
    if (block.empty())
        block = "Accept: */*";
    else if (!contains(block, "Accept:"))
        block += "\r\nAccept: */*";
    if (!contains(block, "Referer:")) block += "\r\nReferer: " + url;
    if (!contains(block, "Accept-Language:")) block += "\r\nAccept-Language: zh-cn";
    if (method == HttpMethod::post && !contains(block, "Content-Type:"))
        block += "\r\nContent-Type: application/x-www-form-urlencoded";
    if (!cookies.empty() && !contains(block, "Cookie:")) block += "\r\nCookie: " + cookies;
    return block;
}

std::string HttpClient::request(HttpRequestOptions& options) {
    initialiseCurlOnce();
    options.failed = true;
    const int method = (options.method < 0 || options.method > 7) ? HttpMethod::get : options.method;
    const UrlParts parts = UrlParts::from_url(options.url);
    const std::string agent = agent_for(options.extra_headers);

    CurlHandles curl;
    if (!curl.easy) return std::string();
    CURL* h = curl.easy;

    const std::string address = std::string(parts.secure ? "https://" : "http://") + parts.host + ":" +
                                std::to_string(parts.port) + escapeObject(parts.object);
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // The object path goes out as written ("/a/../b" is not tidied up).
    curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, NetLimits::stallSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, NetLimits::stallMinimumBytesPerSecond);
    // A server that trickles a few bytes a second never trips the stall rule;
    // this limit holds for the whole exchange.
    const long limitMs =
        options.time_limit_ms > 0 ? options.time_limit_ms : NetLimits::exchangeTimeLimitSeconds * 1000L;
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limitMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, std::min(limitMs, NetLimits::connectTimeoutSeconds * 1000L));
    // An empty proxy text also keeps proxies named in the environment away.
    curl_easy_setopt(h, CURLOPT_PROXY, options.proxy.c_str());
    if (!options.no_redirect) {
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, NetLimits::maxRedirects);
    }

    const std::string cookies = options.cookies.value_or(std::string());
    options.extra_headers = header_block(options.extra_headers, options.url, method, cookies);
    for (std::size_t begin = 0; begin < options.extra_headers.size();) {
        std::size_t end = options.extra_headers.find("\r\n", begin);
        if (end == std::string::npos) end = options.extra_headers.size();
        std::string line = options.extra_headers.substr(begin, end - begin);
        if (contains(line, ":")) curl.addHeader(line);
        begin = end + 2;
    }
    // The transport adds no header lines of its own beyond host, agent and length.
    if (!contains(options.extra_headers, "Expect:")) curl.addHeader("Expect:");

    if (method == HttpMethod::get) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else {
        if (options.body_bytes.empty()) options.body_bytes = options.form_text;
        if (method == HttpMethod::head) {
            // An answer to HEAD has no body; none is sent either.
            curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
        } else {
            // Sent with its length even when empty, so the server never waits
            // for a body that does not come.
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, options.body_bytes.data());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body_bytes.size()));
            if (method != HttpMethod::post && !contains(options.extra_headers, "Content-Type:"))
                curl.addHeader("Content-Type:");
        }
        if (method != HttpMethod::post && method != HttpMethod::head)
            curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, HttpMethod::verb(method));
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, curl.headers);

    Transfer transfer;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

    const bool received = curl_easy_perform(h) == CURLE_OK;
    options.failed = !received;
    if (!received) {
        transfer.body.clear();
        transfer.headerLines.clear();
    }

    std::string raw;
    for (const auto& line : transfer.headerLines) raw += (raw.empty() ? "" : "\r\n") + line;
    options.returned_headers = raw.size() < NetLimits::rawHeaderLimit ? raw : std::string();
    options.returned_cookies = cookies_from_headers(options.returned_headers);
    if (options.cookies && options.merge_cookies.value_or(true)) {
        options.returned_cookies = ::merge_cookies(*options.cookies, options.returned_cookies);
    }
    return transfer.body;
}
