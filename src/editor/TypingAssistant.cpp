#include "editor/TypingAssistant.h"

#include "editor/CodeEditor.h"
#include "editor/HintList.h"
#include "editor/core/HintIndex.h"
#include "editor/core/WordExplainer.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QFocusEvent>

#include <algorithm>

namespace {

// Columns the middle line of a "{" block is indented beyond its "{" line.
constexpr int blockIndentStep = 3;
// Pixels from the top of the caret's line to the top of the hint list.
constexpr int listBelowCaret = 30;

}  // namespace

TypingAssistant::TypingAssistant(CodeEditor& editor, HintList& list, const HintIndex& index, const DocList& docs,
                                 QWidget& host, QObject* parent)
    : QObject(parent), editor_(editor), list_(list), index_(index), docs_(docs), host_(host) {
    list_.setFocusTarget(&editor_);
    editor_.installEventFilter(this);
    list_.installEventFilter(this);
    editor_.setHoverDelay(hoverDelayMs);
    connect(&list_, &HintList::acceptRequested, this, [this] { acceptSelectedRow(); });
    connect(&list_, &QAbstractItemView::doubleClicked, this, [this] { acceptSelectedRow(); });
    connect(&editor_, &CodeEditor::charAdded, this, [this](int ch) { onEditorCharAdded(ch); });
    connect(&editor_, &QsciScintilla::textChanged, this, [this] { justAccepted_ = false; });
    connect(&editor_, &CodeEditor::hoverStarted, this, [this](int pos) { onEditorHover(pos, false); });
    connect(&editor_, &CodeEditor::hoverEnded, this, [this](int pos) { onEditorHover(pos, true); });
}

bool TypingAssistant::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &editor_ && event->type() == QEvent::Hide) list_.hide();
    // The focus leaves the pair of editor and list (a click into the tree,
    // the search box, another window): the list would float over the
    // editor with nothing to accept into. Qt has already made the new focus
    // widget current when the focus-out arrives. A pop-up menu of the editor
    // takes the focus only for a moment and keeps the list.
    if ((watched == &editor_ || watched == &list_) && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        const QWidget* next = QApplication::focusWidget();
        if (next != &editor_ && next != &list_) list_.hide();
    }
    return QObject::eventFilter(watched, event);
}

void TypingAssistant::updateHintList() {
    const int p = editor_.caretPosition();
    const int s = editor_.wordStartAt(p);
    const int e = editor_.wordEndAt(p);
    if (s == 0 && e == 0) return;
    const std::string word = editor_.textRangeGbk(s, e);
    if (word.empty() || e != p || justAccepted_) {
        list_.hide();
        return;
    }
    std::vector<const HintRow*> rows = index_.search(word);
    if (rows.empty()) {
        list_.setRows({});
        list_.hide();
        return;
    }
    list_.setRows(std::move(rows));
    if (list_.isHidden()) list_.move(openingPosition());
    list_.show();
    list_.raise();
}

QPoint TypingAssistant::openingPosition() const {
    const QPoint caret = editor_.viewport()->mapTo(&host_, editor_.caretPoint());
    QPoint at = caret + QPoint(0, listBelowCaret);
    // The list is a child of the window and would be cut off at its edges:
    // at the bottom it opens above the caret's line instead, at the right
    // edge it moves left.
    if (at.y() + list_.height() > host_.height()) at.setY(std::max(0, caret.y() - list_.height()));
    if (at.x() + list_.width() > host_.width()) at.setX(std::max(0, host_.width() - list_.width()));
    return at;
}

bool TypingAssistant::takesKey(int key) {
    if (key == Qt::Key_Escape) list_.hide();
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || !list_.isVisible()) return false;
    list_.setFocus(Qt::OtherFocusReason);
    return true;
}

void TypingAssistant::acceptSelectedRow() {
    const std::string text = list_.selectedWord();
    list_.hide();
    editor_.setFocus(Qt::OtherFocusReason);
    if (text.empty()) return;
    const int p = editor_.caretPosition();
    editor_.beginUndoAction();
    editor_.selectRange(editor_.wordStartAt(p), editor_.wordEndAt(p));
    editor_.replaceSelectionGbk(text);
    if (isFunctionName(docs_, text)) {
        const int caret = editor_.caretPosition();
        editor_.insertAtPositionGbk(caret, "()");
        editor_.setCaretPosition(caret + 1);
    }
    editor_.endUndoAction();
    justAccepted_ = true;
}

void TypingAssistant::pairWith(char closing, bool braceHighlight) {
    editor_.insertAtPositionGbk(editor_.caretPosition(), std::string(1, closing));
    if (braceHighlight) editor_.updateBraceHighlight();
}

void TypingAssistant::buildBlock() {
    // What the "{" adds is one undo step: the first undo takes the block
    // away and leaves the typed "{".
    editor_.beginUndoAction();
    const std::string eol = editor_.lineEndText();
    const int indent = editor_.lineIndentation(editor_.currentLine());
    editor_.insertAtCaret(eol);
    const int middle = editor_.currentLine();
    editor_.setLineIndentation(middle, indent + blockIndentStep);
    const int middleEnd = editor_.caretPosition();
    editor_.insertAtCaret(eol);
    editor_.setLineIndentation(editor_.currentLine(), indent);
    editor_.insertAtCaret("}");
    editor_.setCaretPosition(middleEnd);
    editor_.endUndoAction();
}

void TypingAssistant::carryIndentation() {
    const int current = editor_.currentLine();
    int line = current - 1;
    while (line >= 0 && editor_.lineContentLength(line) == 0) --line;
    if (line < 0) return;
    const int indent = editor_.lineIndentation(line);
    if (indent > 0) editor_.setLineIndentation(current, indent);
}

bool TypingAssistant::stepOverCloser(char closing) {
    // The closer typed right before the same closer (the one pairing put
    // there) takes its place, so typing a call or a string in full gives
    // f("hi") and not f("hi"""")).
    const int caret = editor_.caretPosition();
    if (editor_.textRangeGbk(caret, caret + 1) != std::string(1, closing)) return false;
    editor_.deleteRange(caret, caret + 1);
    return true;
}

void TypingAssistant::onEditorCharAdded(int ch) {
    switch (ch) {
    case '(': pairWith(')', true); break;
    case '[': pairWith(']', true); break;
    case ')':
    case ']':
        if (stepOverCloser(static_cast<char>(ch))) editor_.updateBraceHighlight();
        break;
    case '"':
        if (!stepOverCloser('"')) pairWith('"', false);
        break;
    case '\'':
        if (!stepOverCloser('\'')) pairWith('\'', false);
        break;
    case '{': buildBlock(); break;
    default: break;
    }
    // A new line is announced by the first character of the line end, once
    // per Enter whatever the end-of-line mode.
    if (ch == static_cast<unsigned char>(editor_.lineEndText()[0])) carryIndentation();
}

void TypingAssistant::onEditorHover(int position, bool ended) {
    if (position < 0) return;
    if (ended) {
        editor_.cancelCallTip();
        return;
    }
    const std::string word = editor_.textRangeGbk(editor_.wordStartAt(position), editor_.wordEndAt(position));
    if (word.empty()) return;
    const std::string tip = hoverTipText(docs_, word);
    if (tip.empty()) return;  // nothing documented: no tip
    const int highlightEnd = static_cast<int>(gbk_to_utf8(tip.substr(0, hoverTipHighlightLength(tip))).size());
    editor_.showCallTipGbk(position, tip, 0, highlightEnd);
}
