/*
 * Checks the text helpers used to build and take apart HTTP traffic: percent-encoding under two
 * flags, cutting text between or before markers, merging cookie strings, pulling cookies out of
 * raw response headers, reading a leading number, and splitting an address with
 * UrlParts::from_url. Each check calls a free function with a fixed input and compares the exact
 * output. No state is shared, so the tests can run in any order.
 */
#include "net/HttpText.h"
#include "net/UrlParts.h"

#include <gtest/gtest.h>

TEST(UrlEncode, FlagsDecideWhatStaysPlainAndWhetherUtf8IsEncoded) {
    struct Case {
        std::string text;
        bool keepPlain;
        bool toUtf8;
        std::string expected;
    };
    // With keepPlain true, letters, digits, '-' and '.' stay as they are, while '_', '~', '*', '/'
    // and '+' are still encoded. With keepPlain false every byte is encoded, even "Ab1". toUtf8
    // decides whether the Chinese character goes out as its three UTF-8 bytes or as its own two
    // bytes. Empty input gives empty output.
    const Case cases[] = {
        {"a b", true, true, "a%20b"},       {"中", true, true, "%E4%B8%AD"},
        {"a_b", true, true, "a%5Fb"},       {"Az09-.~*/+", true, true, "Az09-.%7E%2A%2F%2B"},
        {"Ab1", false, false, "%41%62%31"}, {"中", false, false, "%D6%D0"},  // the GBK bytes themselves
        {"中", false, true, "%E4%B8%AD"},   {"", true, true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(url_encode(c.text, c.keepPlain, c.toUtf8), c.expected) << c.text;
}

TEST(TextBetween, FindsMarkersFromStartWithQuoteMacroAndCaseOption) {
    EXPECT_EQ(text_between("x[a]y[b]", "[", "]"), "a");
    // A start of 4 lies past the first '[', so the second pair is found. A negative start reads
    // from the beginning.
    EXPECT_EQ(text_between("x[a]y[b]", "[", "]", 4), "b");
    EXPECT_EQ(text_between("x[a]y[b]", "[", "]", -3), "a");
    // "#引号" in a marker stands for a double quote, so "=#引号" matches `="`.
    EXPECT_EQ(text_between("name=\"v\";", "=#引号", "#引号"), "v");
    // Matching is case-sensitive unless the fifth argument is true.
    EXPECT_EQ(text_between("KEY:v;", "key:", ";"), "");
    EXPECT_EQ(text_between("KEY:v;", "key:", ";", 1, true), "v");
    // A missing end marker gives "", and so does a missing start marker on the next line.
    EXPECT_EQ(text_between("a[b", "[", "]"), "");
    EXPECT_EQ(text_between("a]b", "[", "]"), "");
}

TEST(TextBefore, StopsAtFirstMarkerAndNeverInsideAChineseCharacter) {
    EXPECT_EQ(text_before("k=v; x=y", "; "), "k=v");
    // With no marker the result is "", not the whole text.
    EXPECT_EQ(text_before("k=v", ";"), "");
    // The search starts at 4, past the first '.', but the result still runs from the start of the
    // text.
    EXPECT_EQ(text_before("ab.cd.ef", ".", 4), "ab.cd");
    // 0x81 0x61 is one GBK character whose second byte equals 'a'.
    EXPECT_EQ(text_before("\x81"
                          "abc",
                          "abc"),
              "");
    // The first "abc" would start on the character's second byte, so that match is skipped and the
    // later one is used, leaving the whole character in the result.
    EXPECT_EQ(text_before("\x81"
                          "aXabc",
                          "abc"),
              "\x81"
              "aX");
    // Here 'A' is likewise the second byte of the character led by 0x81, so even the
    // case-insensitive match is refused.
    EXPECT_EQ(text_before("\x81"
                          "A=1",
                          "a=", 1, true),
              "");
}

TEST(MergeCookies, ServerValuesReplaceSentOnesAndDeletedCookiesDisappear) {
    // merge_cookies rewrites its first argument and returns the same text. Cookies from the server
    // come first, then the sent ones it did not replace. A value of "deleted" drops that cookie.
    std::string old = "a=1; b=2";
    EXPECT_EQ(merge_cookies(old, "b=3; c=deleted"), "b=3; a=1");
    EXPECT_EQ(old, "b=3; a=1");

    // Spaces around names and values are trimmed, and a name the server repeats is kept once.
    std::string sent = " x = 1 ;y=2";
    EXPECT_EQ(merge_cookies(sent, "y=2; y=2"), "y=2; x=1");
    std::string none;
    EXPECT_EQ(merge_cookies(none, ""), "");
}

TEST(CookiesFromHeaders, KeepsNameValueOfExactSetCookieLines) {
    const std::string headers =
        "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/; HttpOnly\r\nContent-Type: text/html\r\n"
        "Set-Cookie: b=2\r\nset-cookie: c=3\r\nX-Set-Cookie: d=4";
    // Only lines whose header name is exactly "Set-Cookie" count, so "set-cookie" and
    // "X-Set-Cookie" are ignored. Attributes after the first ';' are dropped, and the pairs are
    // joined with "; ".
    EXPECT_EQ(cookies_from_headers(headers), "a=1; b=2");
    EXPECT_EQ(cookies_from_headers("HTTP/1.1 200 OK"), "");
}

TEST(LeadingNumber, ReadsLeadingDigitsOnly) {
    EXPECT_EQ(leading_number("2.1"), 2);
    EXPECT_EQ(leading_number("0.9"), 0);
    EXPECT_EQ(leading_number("beta"), 0);
    // Digits must start at the first character, so a leading space gives 0.
    EXPECT_EQ(leading_number(" 3"), 0);
    EXPECT_EQ(leading_number("8080/x"), 8080);
    // A digit run too long for an int still reads as a positive number here.
    EXPECT_GT(leading_number("99999999999999999999999"), 0);
}

TEST(UrlParts, HostPortAndObjectFollowTheAddress) {
    struct Case {
        std::string url;
        bool secure;
        std::string host;
        int port;
        std::string object;
    };
    // The host is lower-cased and the scheme is read without regard to case. The port defaults to
    // 443 for https and to 80 otherwise. A missing scheme means plain http, the object defaults to
    // "/", and a query with no path gets a leading "/".
    const Case cases[] = {
        {"http://Host:8080", false, "host", 8080, "/"},
        {"HTTPS://HOST/x", true, "host", 443, "/x"},
        {"http://host/a/b?x=1&y=2", false, "host", 80, "/a/b?x=1&y=2"},
        {"https://h.cn:8443/P/Q", true, "h.cn", 8443, "/P/Q"},
        {"api.example.cn/index.php", false, "api.example.cn", 80, "/index.php"},
        {"http://t/x", false, "t", 80, "/x"},
        {"http://host?x=1", false, "host", 80, "/?x=1"},
    };
    for (const auto& c : cases) {
        UrlParts parts = UrlParts::from_url(c.url);
        EXPECT_EQ(parts.secure, c.secure) << c.url;
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.port, c.port) << c.url;
        EXPECT_EQ(parts.object, c.object) << c.url;
    }
}
