#pragma once
// TypingAssistant: the help the editor gives while a sketch is typed.
//
// - The hint list: on every editor update the word ending at the caret is
//   searched in the hint index; the matches fill HintList, which opens under
//   the caret (above it when there is no room below; it stays where it
//   opened while it is visible). Escape
//   closes it. Up/Down in the editor hand it the focus; Space/Enter there, or a double-click on a row,
//   accept the selected row: the word is replaced by the row's text, and a
//   function gets "()" with the caret between the parentheses. The list
//   stays closed after that until the text changes again.
// - The hover tip: resting the mouse on a documented word shows what it is
//   ("函数", "常量" or "关键字") and the word, a blank line and
//   "解释：<explanation>" as a call tip (hoverTipText); other words show none.
// - Pairing: "(", "[", '"' and "'" get their closing partner after the caret;
//   "{" becomes a block whose middle line (where the caret goes) is indented
//   three columns deeper than the line of the "{", and whose "}" line keeps
//   that line's indentation; one undo takes the block back to the "{".
// - A new line takes the indentation of the nearest non-empty line above.
// The list also closes when the editor is hidden, and when the keyboard
// focus leaves both the editor and the list.
//
// Every end state is reached directly through CodeEditor's methods; nothing
// here synthesizes key presses or waits.
//
// The editor, the list, the index and the DocList are owned by the main
// window and outlive this object. GUI thread only; the index may be filled by
// a worker meanwhile (HintIndex guards itself), the DocList may not change
// while a handler runs.
#include "docdb/DocRecord.h"

#include <QObject>
#include <QPoint>

class CodeEditor;
class HintIndex;
class HintList;
class QWidget;

class TypingAssistant : public QObject {
    Q_OBJECT
public:
    // How long the mouse rests before the hover tip shows.
    static constexpr int hoverDelayMs = 500;

    // `host` is the list's parent window; list positions are in its
    // coordinates.
    TypingAssistant(CodeEditor& editor, HintList& list, const HintIndex& index, const DocList& docs, QWidget& host,
                    QObject* parent = nullptr);

    // Opens, refills or hides the list for the word at the caret; run on
    // every editor update.
    void updateHintList();
    // A key pressed in the editor: true when the list took it (Up or Down
    // while the list is visible: the list gets the focus, the caret stays).
    // Escape closes the list and is not taken.
    bool takesKey(int key);
    // Replaces the word at the caret by the list's selected row.
    void acceptSelectedRow();
    // A character typed into the editor.
    void onEditorCharAdded(int ch);
    // The mouse rests (ended = false) or moves on (ended = true) at a text
    // position, -1 when it is over no text.
    void onEditorHover(int position, bool ended);

protected:
    // Hides the list together with the editor (start page shown), and when
    // the focus goes to neither the editor nor the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the list opens: 30 pixels below the top of the caret's line, kept
    // inside the host window.
    QPoint openingPosition() const;
    void pairWith(char closing, bool braceHighlight);
    // A typed ")", "]" or quote right before the same character steps over it.
    bool stepOverCloser(char closing);
    void buildBlock();
    void carryIndentation();

    CodeEditor& editor_;
    HintList& list_;
    const HintIndex& index_;
    const DocList& docs_;
    QWidget& host_;
    // Set when a row was accepted, cleared by the next change of the text:
    // until then the accepted word does not reopen the list (it would offer
    // the longer words beginning with it, and Up/Down would go there).
    bool justAccepted_ = false;
};
