/*
 * Runs HttpClient::request against a local FakeWebService, a ClosedPort and a TricklingServer.
 * request takes an HttpRequestOptions and returns the body. It also writes back into the same
 * object: the header block it generated, the body bytes it sent, the returned header block and
 * cookies, the merged cookie string and a failed flag. The tests check the verb chosen by the
 * method number, the exact header block for GET and POST, cookie merging, redirects, a proxy, and
 * the size and time limits from NetLimits. Every failure gives an empty answer.
 */
#include "net/HttpClient.h"

#include "net/ClosedPort.h"
#include "net/NetLimits.h"
#include "support/FakeWebService.h"
#include "support/TricklingServer.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {

// The end of the header block generated for POST. GET ends after Accept-Language.
const char* const postBlockTail = "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";

// Defaults to GET. Every other field keeps its default value.
HttpRequestOptions optionsFor(const std::string& url, int method = HttpMethod::get) {
    HttpRequestOptions options;
    options.url = url;
    options.method = method;
    return options;
}

}  // namespace

TEST(HttpClient, MethodNumbersSelectTheVerbAndUnknownNumbersSendGet) {
    FakeWebService service;
    service.on("/m", FakeWebService::text("answer"));
    // 0, 1, 3, 4 and 5 select verbs, while 9 and -1 fall back to GET.
    const std::pair<int, const char*> cases[] = {{0, "GET"},    {1, "POST"}, {3, "PUT"}, {4, "OPTIONS"},
                                                 {5, "DELETE"}, {9, "GET"},  {-1, "GET"}};
    for (const auto& [method, verb] : cases) {
        HttpRequestOptions options = optionsFor(service.url("/m"), method);
        EXPECT_EQ(HttpClient::request(options), "answer") << method;
        EXPECT_EQ(service.lastRequest().method, verb) << method;
    }
    HttpRequestOptions head = optionsFor(service.url("/m"), HttpMethod::head);
    // A HEAD answer has no body, so the result is empty even though the handler sends text.
    EXPECT_EQ(HttpClient::request(head), "");
    EXPECT_EQ(service.lastRequest().method, "HEAD");
}

TEST(HttpClient, PostSendsExactlyTheGeneratedHeaderBlockAndTheFormText) {
    FakeWebService service;
    service.on("/p", FakeWebService::text("ok"));
    const std::string url = service.url("/p");
    HttpRequestOptions options = optionsFor(url, HttpMethod::post);
    options.form_text = "a=1&b=%E4%B8%AD";

    EXPECT_EQ(HttpClient::request(options), "ok");
    // extra_headers is rewritten in place: Accept, then a Referer equal to the request's own URL,
    // then the POST tail.
    EXPECT_EQ(options.extra_headers, "Accept: */*\r\nReferer: " + url + postBlockTail);
    EXPECT_EQ(options.body_bytes, "a=1&b=%E4%B8%AD");

    const auto request = service.lastRequest();
    EXPECT_EQ(request.body, "a=1&b=%E4%B8%AD");
    EXPECT_EQ(request.header("Accept"), "*/*");
    EXPECT_EQ(request.header("Referer"), url);
    EXPECT_EQ(request.header("Accept-Language"), "zh-cn");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // The default agent string is sent when no User-Agent line is given. No Expect or Cookie
    // header is added.
    EXPECT_EQ(request.header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
    EXPECT_FALSE(request.hasHeader("Expect"));
    EXPECT_FALSE(request.hasHeader("Cookie"));
}

TEST(HttpClient, GetSendsNoBodyNoContentTypeAndKeepsTheQuery) {
    FakeWebService service;
    service.on("/a/b", FakeWebService::text("ok"));
    const std::string url = service.url("/a/b?x=1&y=2");
    HttpRequestOptions options = optionsFor(url);
    // For GET, form_text is ignored. No body is sent, and body_bytes stays empty.
    options.form_text = "ignored=1";

    EXPECT_EQ(HttpClient::request(options), "ok");
    EXPECT_EQ(options.extra_headers, "Accept: */*\r\nReferer: " + url + "\r\nAccept-Language: zh-cn");
    EXPECT_EQ(options.body_bytes, "");
    const auto request = service.lastRequest();
    EXPECT_EQ(request.query, "x=1&y=2");
    EXPECT_EQ(request.body, "");
    EXPECT_FALSE(request.hasHeader("Content-Type"));
    EXPECT_EQ(request.header("Referer"), url);
}

TEST(HttpClient, AddressWithoutPathAsksForRootAndSchemeCaseDoesNotMatter) {
    FakeWebService service;
    service.on("/", FakeWebService::text("root"));
    service.on("/Mixed", FakeWebService::text("mixed"));
    // An address without a path asks for "/". An upper-case scheme is accepted.
    HttpRequestOptions bare = optionsFor("http://" + service.host_port());
    EXPECT_EQ(HttpClient::request(bare), "root");
    HttpRequestOptions upper = optionsFor("HTTP://" + service.host_port() + "/Mixed");
    EXPECT_EQ(HttpClient::request(upper), "mixed");
}

TEST(HttpClient, ExtraHeadersKeepTheirLinesAndNameTheAgent) {
    FakeWebService service;
    service.on("/h", FakeWebService::text("ok"));
    HttpRequestOptions lower = optionsFor(service.url("/h"));
    // A lower-case user-agent line still replaces the default agent. The given line stays first,
    // and the generated lines follow it.
    lower.extra_headers = "user-agent: X";
    HttpClient::request(lower);
    EXPECT_EQ(service.lastRequest().header("User-Agent"), "X");
    EXPECT_EQ(lower.extra_headers.rfind("user-agent: X\r\nAccept: */*\r\nReferer: ", 0), 0u);

    HttpRequestOptions own = optionsFor(service.url("/h"), HttpMethod::post);
    own.extra_headers = "Accept: text/plain\r\nUser-Agent: ZAV test \r\nContent-Type: text/plain";
    own.form_text = "x";
    HttpClient::request(own);
    const auto request = service.lastRequest();
    EXPECT_EQ(request.header("User-Agent"), "ZAV test");
    EXPECT_EQ(request.header("Accept"), "text/plain");
    EXPECT_EQ(request.header("Content-Type"), "text/plain");
    // Given Accept and Content-Type lines are neither repeated nor replaced. Only Referer and
    // Accept-Language are appended. The trailing space stays in the block, while the server reads
    // the value trimmed.
    EXPECT_EQ(own.extra_headers,
              "Accept: text/plain\r\nUser-Agent: ZAV test \r\nContent-Type: text/plain"
              "\r\nReferer: " +
                  service.url("/h") + "\r\nAccept-Language: zh-cn");
}

TEST(HttpClient, SetCookieLinesGiveReturnedCookiesAndMergeWithGivenOnes) {
    FakeWebService service;
    FakeWebService::Reply reply = FakeWebService::text("ok");
    // Two Set-Cookie lines. Attributes such as path are dropped, and the name=value pairs are
    // joined with "; ".
    reply.headers = {{"Set-Cookie", "a=1; path=/"}, {"Set-Cookie", "b=2"}};
    service.on("/c", reply);

    HttpRequestOptions plain = optionsFor(service.url("/c"));
    HttpClient::request(plain);
    EXPECT_EQ(plain.returned_cookies, "a=1; b=2");
    EXPECT_EQ(plain.returned_headers.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    EXPECT_NE(plain.returned_headers.find("\r\nSet-Cookie: b=2"), std::string::npos);

    // Nothing is kept between exchanges: the next request carries no cookie.
    HttpRequestOptions again = optionsFor(service.url("/c"));
    HttpClient::request(again);
    EXPECT_FALSE(service.lastRequest().hasHeader("Cookie"));

    HttpRequestOptions given = optionsFor(service.url("/c"));
    // The given cookies are sent unchanged. In the merge, the returned b=2 replaces the given b=0
    // and z=9 is kept, giving "a=1; b=2; z=9", which is also written back to cookies.
    given.cookies = "b=0; z=9";
    HttpClient::request(given);
    EXPECT_EQ(service.lastRequest().header("Cookie"), "b=0; z=9");
    EXPECT_EQ(given.returned_cookies, "a=1; b=2; z=9");
    EXPECT_EQ(given.cookies, "a=1; b=2; z=9");

    HttpRequestOptions unmerged = optionsFor(service.url("/c"));
    unmerged.cookies = "z=9";
    // Without merging, returned_cookies holds only what the server set, and cookies keeps what was
    // given.
    unmerged.merge_cookies = false;
    HttpClient::request(unmerged);
    EXPECT_EQ(unmerged.returned_cookies, "a=1; b=2");
    EXPECT_EQ(unmerged.cookies, "z=9");
}

TEST(HttpClient, BodyOfAnyStatusIsReturnedExactly) {
    FakeWebService service;
    service.on("/err", FakeWebService::text("<html>server error</html>", 500));
    // The length argument keeps the NUL and 0xFF bytes, so the test checks that binary bodies are
    // not cut short.
    service.on("/bin", FakeWebService::text(std::string("a\0b\xff", 4)));
    HttpRequestOptions error = optionsFor(service.url("/err"));
    EXPECT_EQ(HttpClient::request(error), "<html>server error</html>");
    EXPECT_EQ(error.returned_headers.rfind("HTTP/1.1 500 ", 0), 0u);
    HttpRequestOptions binary = optionsFor(service.url("/bin"));
    EXPECT_EQ(HttpClient::request(binary), std::string("a\0b\xff", 4));
}

TEST(HttpClient, RedirectsAreFollowedUnlessForbidden) {
    FakeWebService service;
    FakeWebService::Reply moved = FakeWebService::redirect("/new");
    moved.headers.push_back({"Set-Cookie", "r=1"});
    service.on("/old", moved);
    service.on("/new", FakeWebService::text("arrived"));

    HttpRequestOptions follow = optionsFor(service.url("/old"));
    EXPECT_EQ(HttpClient::request(follow), "arrived");
    EXPECT_EQ(service.lastRequest().path, "/new");
    EXPECT_EQ(follow.returned_headers.rfind("HTTP/1.1 200 OK", 0), 0u);
    // After a redirect, the headers and cookies are those of the final answer, so the r=1 set by
    // the 302 is not returned.
    EXPECT_EQ(follow.returned_cookies, "");

    HttpRequestOptions stay = optionsFor(service.url("/old"));
    // With redirects forbidden, the 302 itself is the answer: an empty body, with its status line
    // and r=1 returned.
    stay.no_redirect = true;
    EXPECT_EQ(HttpClient::request(stay), "");
    EXPECT_EQ(service.lastRequest().path, "/old");
    EXPECT_EQ(stay.returned_headers.rfind("HTTP/1.1 302 ", 0), 0u);
    EXPECT_EQ(stay.returned_cookies, "r=1");
}

TEST(HttpClient, OversizedAnswerHeaderBlockIsNotDelivered) {
    FakeWebService service;
    FakeWebService::Reply reply = FakeWebService::text("body");
    // A 5000-byte header makes the answer's header block too large. The headers and cookies are
    // then both dropped, but the body still arrives.
    reply.headers = {{"X-Filler", std::string(5000, 'x')}, {"Set-Cookie", "a=1"}};
    service.on("/big", reply);
    HttpRequestOptions options = optionsFor(service.url("/big"));
    EXPECT_EQ(HttpClient::request(options), "body");
    EXPECT_EQ(options.returned_headers, "");
    EXPECT_EQ(options.returned_cookies, "");
}

TEST(HttpClient, ProxyReceivesTheRequestForTheOtherHost) {
    FakeWebService proxy;
    // The proxy's handler is keyed by the absolute URL. The .invalid name never resolves, so only
    // the proxy can answer.
    proxy.on("http://zav.invalid/p", FakeWebService::text("via proxy"));
    HttpRequestOptions options = optionsFor("http://zav.invalid/p?q=1");
    options.proxy = proxy.host_port();
    EXPECT_EQ(HttpClient::request(options), "via proxy");
    EXPECT_EQ(proxy.lastRequest().query, "q=1");
}

TEST(HttpClient, RefusedConnectionGivesAnEmptyAnswer) {
    ClosedPort closed;
    HttpRequestOptions options = optionsFor("http://" + closed.host_port() + "/x", HttpMethod::post);
    options.form_text = "a=1";
    // Even when the connection fails, the given cookies are normalised ("a = 1" becomes "a=1") and
    // copied to returned_cookies, and the stale returned headers are cleared.
    options.cookies = "a = 1; b=2";
    options.returned_headers = "stale";
    EXPECT_EQ(HttpClient::request(options), "");
    EXPECT_TRUE(options.failed);
    EXPECT_EQ(options.returned_headers, "");
    EXPECT_EQ(options.returned_cookies, "a=1; b=2");
    EXPECT_EQ(options.cookies, "a=1; b=2");
}

TEST(HttpClient, AnEmptyAnswerIsNoFailureButNoAnswerIs) {
    FakeWebService service;
    service.on("/empty", FakeWebService::text(""));
    HttpRequestOptions options = optionsFor(service.url("/empty"));
    // An empty body from a successful answer leaves failed false. Only a missing answer sets it.
    EXPECT_EQ(HttpClient::request(options), "");
    EXPECT_FALSE(options.failed);
}

// A server that trickles one byte every 50 ms never trips the stall rule;
// the overall limit still ends the exchange (limit 1.5 s here, 20 s by
// default), with nothing delivered.
TEST(HttpClient, TheOverallTimeLimitHoldsAgainstATricklingServer) {
    TricklingServer server(TricklingServer::Mode::Trickle, std::chrono::milliseconds(50));
    HttpRequestOptions options = optionsFor("http://" + server.host_port() + "/version.php");
    // A 1.5 s limit. The check of 1.4 s or more leaves room for timer slack, and the 10 s ceiling
    // shows that the limit, not the trickle, ended the wait.
    options.time_limit_ms = 1500;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(HttpClient::request(options), "");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(options.failed);
    EXPECT_GE(took, std::chrono::milliseconds(1400));
    EXPECT_LT(took, std::chrono::seconds(10));
    // Also checks that the default limit is no more than 30 s.
    EXPECT_LE(NetLimits::exchangeTimeLimitSeconds, 30);
}

// An endless answer ends at the body cap instead of growing without end.
TEST(HttpClient, AnEndlessAnswerEndsAtTheBodyCap) {
    // The flood never stops sending. The body cap ends the exchange with an empty answer and
    // failed set.
    TricklingServer server(TricklingServer::Mode::Flood);
    HttpRequestOptions options = optionsFor("http://" + server.host_port() + "/version.php");
    EXPECT_EQ(HttpClient::request(options), "");
    EXPECT_TRUE(options.failed);
}

TEST(HttpClient, AnAnswerJustUnderTheCapArrivesWhole) {
    FakeWebService service;
    // One byte under NetLimits::maxBodyBytes still arrives complete and is not a failure.
    service.on("/big", FakeWebService::text(std::string(NetLimits::maxBodyBytes - 1, 'x')));
    HttpRequestOptions options = optionsFor(service.url("/big"));
    EXPECT_EQ(HttpClient::request(options).size(), NetLimits::maxBodyBytes - 1);
    EXPECT_FALSE(options.failed);
}
