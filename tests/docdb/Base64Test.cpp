/*
 * Checks base64_encode and base64_decode against the RFC 4648 test vectors in both directions,
 * then with round trips over many lengths. It also covers the blanks that decode skips, short
 * final groups, and the optional removal of trailing zero bytes.
 */
#include "docdb/Base64.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesLikeRfc4648) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"中", "1tA="},  // GBK D6 D0
    };
    for (const auto& [plain, coded] : cases) {
        SCOPED_TRACE(coded);
        EXPECT_EQ(base64_encode(plain), coded);
        EXPECT_EQ(base64_decode(coded), plain);
    }
}

TEST(Base64, RoundTripsEveryLengthAndByte) {
    std::string bytes;
    // Lengths 0 to 299 cover every remainder modulo 3. Because 37 is odd, the first 256 generated
    // bytes take all 256 values.
    for (int n = 0; n < 300; ++n) {
        EXPECT_EQ(base64_decode(base64_encode(bytes)), bytes) << "length " << n;
        bytes += static_cast<char>((n * 37 + 11) & 0xFF);
    }
}

TEST(Base64, DecodeSkipsBlanksLineBreaksAndIdeographicSpace) {
    EXPECT_EQ(base64_decode("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(base64_decode(" Zm 9v Ym Fy "), "foobar");
    // Decode skips the GBK ideographic space as well as ASCII blanks and line breaks.
    EXPECT_EQ(base64_decode("Zm9v\xA1\xA1YmFy"), "foobar");
}

TEST(Base64, EarlyEndOfTheLastGroupDropsItsBytes) {
    EXPECT_EQ(base64_decode("QQ=="), "A");    // one byte for two "="
    EXPECT_EQ(base64_decode("QUI="), "AB");   // two bytes for one "="
    EXPECT_EQ(base64_decode("QUJD"), "ABC");  // three for a full group
}

TEST(Base64, StripZeroTail) {
    const std::string withZeros = std::string("code\0\0", 6);
    EXPECT_EQ(base64_decode(base64_encode(withZeros), false), withZeros);
    // With true, decode drops the trailing zero bytes, so "code\0\0" comes back as "code"; with
    // false, the zeros are kept.
    EXPECT_EQ(base64_decode(base64_encode(withZeros), true), "code");
}
