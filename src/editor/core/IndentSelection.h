#pragma once
// Where a selection goes when a line's indentation changes under it, so it
// stays on the same text. Positions are byte positions in the editor's text.
// Pure function; any thread.

struct SelectionRange {
    long start = 0;
    long end = 0;
};

// `sel` before the change; q0 and q1 are the line's indent position (the
// first character after the indentation) before and after. A bound at or
// after the old indent position moves with the text; when the indentation
// shrank, a bound inside the removed indentation lands on the new indent
// position.
SelectionRange shiftSelectionForIndent(SelectionRange sel, long q0, long q1);
