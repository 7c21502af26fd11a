#include "editor/core/IndentSelection.h"

#include <gtest/gtest.h>

namespace {

// A line starting at byte 10 whose indentation goes from 2 to 5 columns
// (indent position 12 -> 15) or back from 5 to 2 (15 -> 12).
TEST(IndentSelection, BoundsFollowTheirText) {
    struct Case {
        long q0, q1, before, after;
    };
    const Case cases[] = {
        {12, 15, 5, 5},    // an earlier line
        {12, 15, 11, 11},  // inside the old indentation: stays
        {12, 15, 12, 15},  // at the first character: follows it
        {12, 15, 14, 17}, {15, 12, 16, 13},
        {15, 12, 15, 12}, {15, 12, 13, 12},  // inside the removed indentation: new indent position
        {15, 12, 11, 11}, {12, 12, 14, 14},  // unchanged indentation
    };
    for (const Case& c : cases) {
        const SelectionRange r = shiftSelectionForIndent({c.before, c.before + 1}, c.q0, c.q1);
        EXPECT_EQ(r.start, c.after) << c.q0 << "->" << c.q1 << " at " << c.before;
    }
    const SelectionRange both = shiftSelectionForIndent({11, 20}, 12, 15);
    EXPECT_EQ(both.start, 11);
    EXPECT_EQ(both.end, 23);
}

}  // namespace
