/*
 * Checks SketchCodec. detect picks UTF-8 only for a BOM or valid non-ASCII UTF-8, and GBK
 * otherwise. decode turns bytes into editor text, where each byte that fits no character becomes a
 * marker character. encodeForSave turns edited text back into bytes and restores the marked bytes.
 * The tests show that unchanged text saves byte-identically, edits elsewhere keep marked bytes,
 * every code page 936 pair round-trips, and characters GBK lacks are reported while nothing is
 * written.
 */
#include "editor/core/SketchCodec.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The editor text of a byte shown as a marker (U+F700 + byte), as UTF-8.
std::string marker(unsigned char byte) {
    // Encodes the code point in three-byte UTF-8: with the base U+F700, byte 0 becomes EF 9C 80.
    const char32_t cp = SketchCodec::markerBase + byte;
    return {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}

}  // namespace

TEST(SketchCodec, DetectsUtf8OnlyByBomOrValidNonAsciiUtf8) {
    struct Case {
        std::string bytes;
        SketchEncoding expected;
        const char* why;
    } cases[] = {
        {"", SketchEncoding::Gbk, "empty"},
        {"void setup() {}\r\n", SketchEncoding::Gbk, "plain ASCII"},
        {u8str(u8"函数 设置() {}"), SketchEncoding::Utf8, "UTF-8 Chinese"},
        {u8str(u8"// café ñ 😀"), SketchEncoding::Utf8, "UTF-8 Latin and emoji"},
        {"\xEF\xBB\xBFvoid loop() {}", SketchEncoding::Utf8Bom, "BOM before ASCII"},
        {"\xEF\xBB\xBF\xFF", SketchEncoding::Utf8Bom, "BOM wins over invalid bytes after it"},
        {"函数 设置() {}", SketchEncoding::Gbk, "GBK Chinese (literal is GBK)"},
        {"\xC1\xAA\xCD\xA8", SketchEncoding::Gbk, "GBK 联通 is not UTF-8 (overlong lead C1)"},
        {"\xC0\x80", SketchEncoding::Gbk, "overlong NUL"},
        {"\xED\xA0\x80", SketchEncoding::Gbk, "UTF-16 surrogate"},
        {"\xF4\x90\x80\x80", SketchEncoding::Gbk, "above U+10FFFF"},
        {u8str(u8"中").substr(0, 2), SketchEncoding::Gbk, "UTF-8 cut at the end"},
    };
    // Empty and pure-ASCII input count as GBK. Overlong forms, surrogates, values above U+10FFFF
    // and a sequence cut at the end are not valid UTF-8, so they fall back to GBK.
    for (const auto& c : cases) EXPECT_EQ(SketchCodec::detect(c.bytes), c.expected) << c.why;
}

// Every file decodes to the text the editor should show, and that text (or
// the unchanged document) saves back to exactly the same bytes.
TEST(SketchCodec, DecodesToEditorTextAndSavesUnchangedTextByteIdentical) {
    // firstMarked is an offset into the file bytes, counting the BOM, and is npos when nothing is
    // marked. For example, in D6 D0 81 7F the two-byte 中 sits at 0..1, so the marked 0x81 is at 2.
    // In the BOM case, FF follows three BOM bytes and three bytes of 中, so it is at 6.
    struct Case {
        std::string bytes;
        SketchEncoding encoding;
        std::string text;
        std::size_t marked;
        std::size_t firstMarked;
        const char* why;
    } cases[] = {
        {"\xD6\xD0\xCE\xC4\r\nint a;", SketchEncoding::Gbk, u8str(u8"中文\r\nint a;"), 0, std::string::npos, "GBK"},
        {"\x80", SketchEncoding::Gbk, u8str(u8"€"), 0, std::string::npos, "0x80 is the euro sign in code page 936"},
        {"int a;\0// after NUL\r\nvoid loop() {}"s, SketchEncoding::Gbk,
         "int a;" + marker(0) + "// after NUL\r\nvoid loop() {}", 1, 6, "NUL byte (was cut there)"},
        {"a\xFF"
         "b",
         SketchEncoding::Gbk, "a" + marker(0xFF) + "b", 1, 1, "0xFF starts no GBK character"},
        {"\xD6 x", SketchEncoding::Gbk, marker(0xD6) + " x", 1, 0, "lead byte before a blank; the blank stays"},
        {"ab\xD6", SketchEncoding::Gbk, "ab" + marker(0xD6), 1, 2, "lone lead byte at the end"},
        {"\xD6\xD0\x81\x7F", SketchEncoding::Gbk, u8str(u8"中") + marker(0x81) + "\x7F", 1, 2, "0x7F never trails"},
        {u8str(u8"函数 设置() {\r\n  // 😀\r\n}"), SketchEncoding::Utf8, u8str(u8"函数 设置() {\r\n  // 😀\r\n}"), 0,
         std::string::npos, "UTF-8 with emoji"},
        {u8str(u8"中") + '\0' + u8str(u8"文"), SketchEncoding::Utf8, u8str(u8"中") + marker(0) + u8str(u8"文"), 1, 3,
         "NUL in a UTF-8 file"},
        {"\xEF\xBB\xBF\xE4\xB8\xAD\xFF", SketchEncoding::Utf8Bom, u8str(u8"中") + marker(0xFF), 1, 6,
         "BOM file: the BOM is not text, a stray byte is marked"},
        {u8str(u8"中\uF7FF"), SketchEncoding::Utf8, u8str(u8"中") + marker(0xEF) + marker(0x9F) + marker(0xBF), 3, 3,
         "a marker character in the file is kept as its bytes"},
    };
    // Each case must come back to its bytes in two ways: through encodeForSave with the decoded
    // sketch, and through plain encode of the text alone. The second shows that markers encode to
    // their bytes without the original.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const DecodedSketch d = SketchCodec::decode(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.markedBytes, c.marked);
        EXPECT_EQ(d.firstMarkedOffset, c.firstMarked);
        EXPECT_TRUE(d.exact);
        EXPECT_EQ(d.original, c.bytes);
        EXPECT_EQ(SketchCodec::encodeForSave(d, d.text, d.encoding).bytes, c.bytes);
        const EncodedSketch again = SketchCodec::encode(d.text, d.encoding);
        EXPECT_TRUE(again.ok());
        EXPECT_EQ(again.bytes, c.bytes);
    }
}

TEST(SketchCodec, EditsElsewhereKeepMarkedBytes) {
    // The bytes are 中, NUL, 0xFF, " x" and a lone trailing lead byte.
    const std::string bytes = "\xD6\xD0\0\xFF x\xD6"s;
    DecodedSketch d = SketchCodec::decode(bytes);
    ASSERT_EQ(d.encoding, SketchEncoding::Gbk);
    const std::string edited = u8str(u8"灯 ") + d.text + "\r\n";
    const EncodedSketch saved = SketchCodec::encodeForSave(d, edited, d.encoding);
    ASSERT_TRUE(saved.ok());
    // The added 灯 is written as GBK B5 C6, the text gains CRLF at the end, and every original byte
    // in between is kept.
    EXPECT_EQ(saved.bytes, "\xB5\xC6 " + bytes + "\r\n");
}

TEST(SketchCodec, EveryCodePage936CharacterRoundTrips) {
    std::string all;
    // Lead bytes 0x81..0xFE and trail bytes 0x40..0xFE except 0x7F give 126 × 190 = 23940 pairs.
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F) all += {static_cast<char>(lead), static_cast<char>(trail)};
    // decodeAs forces GBK, so every pair decodes without marking.
    const DecodedSketch d = SketchCodec::decodeAs(all, SketchEncoding::Gbk);
    EXPECT_TRUE(d.exact);
    const EncodedSketch again = SketchCodec::encode(d.text, SketchEncoding::Gbk);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.bytes, all);
}

TEST(SketchCodec, GbkReportsEveryCharacterItCannotHoldAndWritesNothing) {
    const std::string text = u8str(u8"函数 设置() { // café 😀 ñ 한 😀 }");
    const EncodedSketch gbk = SketchCodec::encode(text, SketchEncoding::Gbk);
    EXPECT_FALSE(gbk.ok());
    // A failed GBK encode writes no bytes at all.
    EXPECT_TRUE(gbk.bytes.empty());
    // é fits; each other character once. (Texts outside GBK stay out of the
    // assertion macros, whose own text is compiled in the GBK character set.)
    const std::vector<std::string> outsideGbk{u8str(u8"😀"), u8str(u8"ñ"), u8str(u8"한")};
    // Each character GBK lacks is listed once, in the order of its first appearance, even though 😀
    // appears twice in the text.
    EXPECT_EQ(gbk.unencodable, outsideGbk);

    const EncodedSketch utf8 = SketchCodec::encode(text, SketchEncoding::Utf8);
    ASSERT_TRUE(utf8.ok());
    EXPECT_EQ(utf8.bytes, text);
    const EncodedSketch bom = SketchCodec::encode(text, SketchEncoding::Utf8Bom);
    ASSERT_TRUE(bom.ok());
    // The UTF-8 BOM form is EF BB BF followed by the text unchanged.
    EXPECT_EQ(bom.bytes, "\xEF\xBB\xBF" + text);

    // A GBK tab that gained an emoji cannot be saved as GBK, but as UTF-8.
    const DecodedSketch source = SketchCodec::decode("\xB5\xC6");  // 灯
    ASSERT_EQ(source.encoding, SketchEncoding::Gbk);
    const std::string withEmoji = source.text + u8str(u8"😀");
    const std::string utf8Bytes = u8str(u8"灯😀");
    // The target encoding may differ from the one the source was decoded with: GBK is refused for
    // the emoji, while UTF-8 writes 灯😀.
    EXPECT_FALSE(SketchCodec::encodeForSave(source, withEmoji, SketchEncoding::Gbk).ok());
    EXPECT_EQ(SketchCodec::encodeForSave(source, withEmoji, SketchEncoding::Utf8).bytes, utf8Bytes);
}

TEST(SketchCodec, BrokenUtf8GivenToEncodeIsRefusedNotGuessed) {
    // A trailing C3 lead byte with no continuation makes encode fail with empty bytes.
    const EncodedSketch e = SketchCodec::encode("ab\xC3", SketchEncoding::Utf8);
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.bytes.empty());
}
