/*
 * Checks the GBK/UTF-8 pair gbk_to_utf8 and utf8_to_gbk: round trips of mixed text, the exact
 * bytes produced for single characters, empty input, bad input turning into "?" while the rest
 * converts, and input holding a zero byte or of large size.
 */
#include "platform/TextCodec.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

// Literals in this file are compiled to GBK; u8"" literals stay UTF-8.

TEST(TextCodec, RoundTripsChineseAndAscii) {
    const std::string gbk = "函数 设置() {\r\n  // 把代码放在这里▋\r\n}";
    const std::string utf8 = gbk_to_utf8(gbk);
    EXPECT_EQ(utf8, u8str(u8"函数 设置() {\r\n  // 把代码放在这里▋\r\n}"));
    // Converting back must give the original bytes, so no information is lost in either direction.
    EXPECT_EQ(utf8_to_gbk(utf8), gbk);
}

TEST(TextCodec, KnownCodePageBytes) {
    EXPECT_EQ(utf8_to_gbk(u8str(u8"中")), "\xD6\xD0");
    EXPECT_EQ(utf8_to_gbk(u8str(u8"▋")), "\xA8\x83");
    EXPECT_EQ(gbk_to_utf8("\x80"), u8str(u8"€"));
    EXPECT_EQ(gbk_to_utf8(""), "");
    EXPECT_EQ(utf8_to_gbk(""), "");
}

TEST(TextCodec, BadInputBecomesQuestionMarkAndConversionGoesOn) {
    struct Case {
        const char* name;
        std::string in;
        bool fromGbk;
        std::string expected;
    };
    const Case cases[] = {
        {"gbk lone lead byte at end", std::string("ab\xD6"), true, "ab?"},
        {"gbk invalid byte in middle", std::string("a\xFF") + "b中", true, u8str(u8"a?b中")},
        {"utf8 char outside gbk", u8str(u8"a😀b中"), false, "a?b中"},
        {"utf8 stray continuation byte", std::string("x\x80y"), false, "x?y"},
        {"utf8 truncated at end", u8str(u8"中") + "\xE4\xB8", false, std::string("中") + "??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fromGbk ? gbk_to_utf8(c.in) : utf8_to_gbk(c.in), c.expected);
    }
}

TEST(TextCodec, KeepsEmbeddedZeroAndLongText) {
    // The length argument is needed; built from the literal alone, the string would stop at the
    // zero byte.
    std::string gbk(std::string("a\0b", 3));
    EXPECT_EQ(gbk_to_utf8(gbk), gbk);
    std::string big;
    // 20000 repetitions of a two-character word give 40000 characters, enough to cross any small
    // fixed buffer.
    for (int i = 0; i < 20000; ++i) big += "回路";
    EXPECT_EQ(utf8_to_gbk(gbk_to_utf8(big)), big);
}
