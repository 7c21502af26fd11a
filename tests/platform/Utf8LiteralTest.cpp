#include "platform/Utf8Literal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

// Mixing up the two encodings does not compile. (Plain literals in this file
// are GBK; u8"" literals are char8_t arrays under -fchar8_t.)

// A u8"" literal is no char string: it reaches char-based code only through
// Utf8Literal.
static_assert(!std::is_convertible_v<decltype(u8"中"), const char*>);
static_assert(std::is_convertible_v<decltype(u8"中"), Utf8Literal>);

// GBK text (a plain literal, a char pointer, a std::string) never becomes a
// UTF-8 table entry.
static_assert(!std::is_constructible_v<Utf8Literal, decltype("中")>);
static_assert(!std::is_constructible_v<Utf8Literal, const char*>);
static_assert(!std::is_constructible_v<Utf8Literal, std::string>);

// A UTF-8 table entry never passes for GBK text: its bytes are taken only by
// view(), str() or c_str().
static_assert(!std::is_convertible_v<Utf8Literal, const char*>);
static_assert(!std::is_constructible_v<const char*, Utf8Literal>);
static_assert(!std::is_constructible_v<std::string, Utf8Literal>);
static_assert(!std::is_constructible_v<std::string_view, Utf8Literal>);

TEST(Utf8Literal, KeepsTheLiteralsUtf8BytesInAGbkBuild) {
    constexpr Utf8Literal text = u8"中▋";
    EXPECT_EQ(text.view(), "\xE4\xB8\xAD\xE2\x96\x8B");
    EXPECT_EQ(text.str(), "\xE4\xB8\xAD\xE2\x96\x8B");
    EXPECT_STREQ(text.c_str(), "\xE4\xB8\xAD\xE2\x96\x8B");
    EXPECT_TRUE(text);

    // A separator or unset font of a table: no text, and safe to read.
    constexpr Utf8Literal none = nullptr;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.view().empty());
    EXPECT_STREQ(none.c_str(), "");
}
