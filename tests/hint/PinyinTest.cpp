#include "editor/core/Pinyin.h"

#include <gtest/gtest.h>

namespace {

TEST(Pinyin, FirstReadingWithoutToneAndUmlautAsV) {
    struct Case {
        const char* c;
        const char* syllable;
    };
    const Case cases[] = {
        {"如", "ru"},        {"果", "guo"}, {"绿", "lv"},  {"女", "nv"},
        {"行", "xing"},      {"啊", "a"},                               // first cell of the table (B0 A1)
        {"\xF7\xFE", "zha"},                                            // last cell (F7 FE)
        {"中", "zhong"},     {"设", "she"}, {"置", "zhi"}, {"，", ""},  // punctuation row A1..A9 has no pinyin
        {"\x81\x40", ""},                                               // a GBK hanzi outside GB2312
        {"\xD7\xFA", ""},                                               // empty cell at the end of level 1
        {"a", ""},           {"", ""},      {"\xB0", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pinyin(c.c), c.syllable) << c.c;
}

TEST(Pinyin, WordFormsOfMixedText) {
    EXPECT_EQ(initials("如果"), "rg");
    EXPECT_EQ(fullPinyin("如果"), "ruguo");
    EXPECT_EQ(initials("Serial打印A"), "serialdya");
    EXPECT_EQ(fullPinyin("Pin绿，"), "Pinlv");  // fullPinyin keeps case
    EXPECT_EQ(initials("x\xB0"), "x");          // trailing lead byte: no pinyin
}

TEST(Pinyin, LoweringLeavesDoubleByteCharactersAlone) {
    // 0x81 0x41 is one GBK character whose trail byte is 'A'.
    EXPECT_EQ(lowerAscii("AB\x81\x41Z"), "ab\x81\x41z");
    EXPECT_EQ(initials("\x81\x41"
                       "B"),
              "b");
}

TEST(Pinyin, MixReplacesOnlyTheCharactersBothTextsShare) {
    struct Case {
        const char* w;
        const char* t;
        const char* ini;
        const char* full;
    };
    const Case cases[] = {
        {"如果", "如g", "rg", "rug"},       {"如果", "rg", "rg", "rg"},
        {"如果", "如果", "rg", "ruguo"},    {"如果", "果", "果", "果"},  // 果 is not the first character
        {"如果", "rugx", "rugx", "rugx"},                                // typed longer than the word
        {"digitalwrite", "di", "di", "di"}, {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixInitials(c.w, c.t), c.ini) << c.w << " / " << c.t;
        EXPECT_EQ(mixFull(c.w, c.t), c.full) << c.w << " / " << c.t;
    }
}

}  // namespace
