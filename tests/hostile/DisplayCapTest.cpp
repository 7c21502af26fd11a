// What the document view and the hover tip show of enormous entries.
#include "editor/core/DisplayCap.h"
#include "editor/core/WordExplainer.h"

#include <gtest/gtest.h>

namespace {

// The note every cut text ends with, just before the closing parenthesis.
const std::string note = "这里只显示了开头的一部分";

// The size check comes first, so the offset passed to compare can never underflow.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(DisplayCap, TextsWithinTheLimitsAreUnchanged) {
    // Limits are maxBytes, then maxLineBytes: 100 bytes in all, 20 per line.
    const DisplayCap::Limits limits{100, 20};
    // The texts cover empty input, a line of exactly the 20-byte line limit, and CRLF lines. Each
    // must come back byte for byte.
    for (const std::string& text : {std::string(), std::string("短"), std::string(20, 'a'),
                                    std::string("一行\r\n二行\r\n") + std::string(18, 'b') + "\n"}) {
        EXPECT_EQ(DisplayCap::cap(text, limits), text);
    }
}

TEST(DisplayCap, LongLinesAndLongTextsAreCutWithTheFullSizeNamed) {
    struct Case {
        const char* name;
        std::string text;
        std::string expectedStart;
        const char* size;
    };
    const DisplayCap::Limits limits{64, 16};
    // Sizes traced: 3 << 20 bytes is shown as 3.0 MB. The GBK text "短行\n" + 40 y + "\n末行" is
    // 4+1+40+1+4 = 50 bytes. 2000 newlines are 2.0 KB, of which only the first 64 bytes survive
    // the 64-byte total limit.
    const Case cases[] = {
        {"one enormous line", std::string(3 << 20, 'x'), std::string(16, 'x') + "…\r\n（全文共 ", "3.0 MB"},
        {"a long line among short ones", "短行\n" + std::string(40, 'y') + "\n末行",
         "短行\n" + std::string(16, 'y') + "…\n末行\r\n（全文共 ", "50 字节"},
        {"many short lines", std::string(2000, '\n'), std::string(64, '\n') + "…\r\n（全文共 ", "2.0 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = DisplayCap::cap(c.text, limits);
        EXPECT_EQ(shown.rfind(c.expectedStart, 0), 0u) << shown;
        EXPECT_NE(shown.find(c.size), std::string::npos) << shown;
        EXPECT_TRUE(endsWith(shown, note + "）")) << shown;
        // The added ellipsis and size note take fewer than 100 bytes beyond maxBytes.
        EXPECT_LT(shown.size(), limits.maxBytes + 100);
    }
}

TEST(DisplayCap, CutsNeverSplitADoubleByteCharacter) {
    // 17 bytes of line limit over two-byte characters: the ninth would end
    // at byte 18, so eight are shown.
    const std::string line = [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += "中";
        return s;
    }();
    const std::string shown = DisplayCap::cap(line, {1000, 17});
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += "中";
    EXPECT_EQ(shown.rfind(eight + "…", 0), 0u) << shown;
}

TEST(DisplayCap, HoverTipOfAnEnormousEntryIsCapped) {
    // A 45 MiB explanation (45u << 20 bytes), named as 45.0 MB in the tip.
    DocList docs{DocRecord::entry(1, 1, 2, "巨大", "huge", std::string(45u << 20, 'z'), 1)};
    const std::string tip = hoverTipText(docs, "huge");
    // The tip keeps its header line and cuts the explanation at tip.maxLineBytes.
    EXPECT_EQ(tip.rfind("函数  huge\r\n\r\n解释：" + std::string(DisplayCap::tip.maxLineBytes, 'z') + "…", 0), 0u);
    EXPECT_NE(tip.find("45.0 MB"), std::string::npos);
    EXPECT_LT(tip.size(), DisplayCap::tip.maxBytes + 200);
}
