/*
 * Moves each selection bound by the indent change q1 - q0; a bound inside removed indentation
 * clamps to q1.
 */
#include "editor/core/IndentSelection.h"

SelectionRange shiftSelectionForIndent(SelectionRange sel, long q0, long q1) {
    const long d = q1 - q0;
    const auto shift = [&](long pos) {
        if (q1 > q0) return pos >= q0 ? pos + d : pos;
        if (q1 < q0 && pos >= q1) return pos >= q0 ? pos + d : q1;
        return pos;
    };
    return SelectionRange{shift(sel.start), shift(sel.end)};
}
