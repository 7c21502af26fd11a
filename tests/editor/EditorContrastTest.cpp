// Comments, numbers, doc comments and line numbers must stay readable on the
// dark paper: at least 4.5:1 by the WCAG 2 contrast ratio.
#include "editor/EditorStyleTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using EditorStyle::Rgb;

double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const EditorStyle::StyleSpec& spec(int style) {
    const auto& table = EditorStyle::styles;
    return *std::find_if(table.begin(), table.end(), [style](const auto& s) { return s.style == style; });
}

}  // namespace

TEST(EditorContrast, RatioMatchesKnownValues) {
    EXPECT_NEAR(contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({128, 128, 128}, {30, 30, 30}), 4.22, 0.01);  // the old comment grey fell short
    EXPECT_NEAR(contrast({0, 128, 128}, {30, 30, 30}), 3.49, 0.01);    // and the old number teal
}

TEST(EditorContrast, DimStylesReachTheMinimumOnPaperAndCaretLine) {
    using namespace EditorStyle;
    struct Case {
        int style;
        bool onCaretLine;  // text styles are also drawn on the caret line; line numbers are not
    } cases[] = {
        {Comment, true},        {CommentLine, true}, {CommentDoc, true},
        {CommentLineDoc, true}, {Number, true},      {LineNumber, false},
    };
    for (const auto& c : cases) {
        const StyleSpec& s = spec(c.style);
        ASSERT_TRUE(s.fore.isSet() && s.back.isSet()) << c.style;
        EXPECT_GE(contrast(s.fore, s.back), minimumContrast) << "style " << c.style;
        EXPECT_GE(contrast(s.fore, paper), minimumContrast) << "style " << c.style;
        if (c.onCaretLine) {
            EXPECT_GE(contrast(s.fore, caretLineBack), minimumContrast) << "style " << c.style;
        }
    }
    // The look otherwise stays: grey comments, teal numbers, blue line
    // numbers, doc line comments a little dimmer than comments.
    EXPECT_EQ(spec(Comment).fore.r, spec(Comment).fore.b);
    EXPECT_EQ(spec(Number).fore.r, 0);
    EXPECT_EQ(spec(Number).fore.g, spec(Number).fore.b);
    EXPECT_GT(spec(LineNumber).fore.b, spec(LineNumber).fore.g);
    EXPECT_LT(luminance(spec(CommentLineDoc).fore), luminance(spec(Comment).fore));
}
