/*
 * Wraps a QsciScintilla widget and drives it almost entirely through raw Scintilla messages. The
 * document holds UTF-8, while most callers deal in GBK, so the *Gbk and plain text calls convert
 * at the boundary and the *Utf8 calls pass bytes through. configure() sets up the C++ lexer, the
 * styles with their inactive copies, the keyword substyles and the two margins. The other members
 * fall into groups: document switching, find and replace through the target range, and zoom (keys,
 * wheel, menu) that also rescales the line-number margin. The rest are the context menu and key
 * hooks, and positional helpers for typing assistance.
 */
#include "CodeEditor.h"

#include <algorithm>

#include "EditorStyleTable.h"
#include "EditorTexts.h"
#include "QtUtf8.h"
#include "editor/core/SketchCodec.h"
#include "editor/core/IndentSelection.h"
#include "platform/TextCodec.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

constexpr int lexerCpp = 3;            // SCLEX_CPP
constexpr int marginSymbol = 0;        // SC_MARGIN_SYMBOL
constexpr int marginNumber = 1;        // SC_MARGIN_NUMBER
constexpr int cursorArrow = 2;         // SC_CURSORARROW
constexpr int cursorReverseArrow = 7;  // SC_CURSORREVERSEARROW
constexpr int indentViewNone = 0;      // SC_IV_NONE
constexpr int codePageUtf8 = 65001;    // SC_CP_UTF8

// Only the six ASCII bracket characters count as braces; angle brackets are never matched.
bool isBrace(int ch) { return ch == '(' || ch == ')' || ch == '[' || ch == ']' || ch == '{' || ch == '}'; }

}  // namespace

CodeEditor::CodeEditor(QWidget* parent) : QsciScintilla(parent) {
    setObjectName(QStringLiteral("梦代码编辑框1"));
    // The document must be in UTF-8 for the conversions used throughout this class to hold.
    SendScintilla(SCI_SETCODEPAGE, codePageUtf8);
    // Keep the widget's own document alive while sketches are shown instead.
    idleDocument_ = currentDocument();
    SendScintilla(SCI_ADDREFDOCUMENT, 0ul, idleDocument_);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { emit editorUpdated(); });
    // The highlighted brace positions belong to the view and only shift with
    // an edit, so what was typed next to a brace, or the first character of a
    // replaced text, would show lit; an edit drops the highlight instead.
    connect(this, &QsciScintilla::textChanged, this, [this] { clearBraceHighlight(); });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int ch) { emit charAdded(ch); });
    connect(this, &QsciScintillaBase::SCN_DWELLSTART, this,
            [this](int position, int, int) { emit hoverStarted(position); });
    connect(this, &QsciScintillaBase::SCN_DWELLEND, this,
            [this](int position, int, int) { emit hoverEnded(position); });
    // However the zoom changed (keys, wheel, menu), the line numbers keep
    // room for their digits.
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] { applyLineNumberMarginWidth(); });
    // Done once per widget, so each document it later shows gets the same box drawing.
    showKeptBytesAsMarkers();
}

// A byte SketchCodec keeps as the marker U+F700 + byte is drawn the way
// Scintilla draws a stray byte: a small box "xFF", "NUL" for 0.
void CodeEditor::showKeptBytesAsMarkers() {
    for (int byte = 0; byte < 256; ++byte) {
        // Each marker lies in the three-byte UTF-8 range. Example: byte 0xAB gives U+F7AB, encoded
        // EF 9E AB and shown as "xAB". The hex is not padded, so byte 5 shows as "x5".
        const char32_t cp = SketchCodec::markerBase + char32_t(byte);
        const char utf8[4] = {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F)), 0};
        const QByteArray shown = byte == 0 ? QByteArray("NUL") : "x" + QByteArray::number(byte, 16).toUpper();
        SendScintilla(SCI_SETREPRESENTATION, utf8, shown.constData());
    }
}

// Drops the reference taken in the constructor, which keeps the widget's first document alive
// until now.
CodeEditor::~CodeEditor() { SendScintilla(SCI_RELEASEDOCUMENT, 0ul, idleDocument_); }

void CodeEditor::configure(const KeywordLists& keywords) {
    // The lexer goes first, since the substyles freed and allocated in applyKeywordLists belong to
    // it.
    SendScintilla(SCI_SETLEXER, lexerCpp);
    SendScintilla(SCI_SETPROPERTY, "styling.within.preprocessor", "1");
    SendScintilla(SCI_SETPROPERTY, "fold", "1");
    SendScintilla(SCI_CALLTIPSETBACK, EditorStyle::callTipBack.colour());
    SendScintilla(SCI_CALLTIPSETFORE, EditorStyle::callTipFore.colour());
    SendScintilla(SCI_CALLTIPSETFOREHLT, EditorStyle::callTipHighlight.colour());
    SendScintilla(SCI_SETCODEPAGE, codePageUtf8);
    SendScintilla(SCI_SETCARETFORE, EditorStyle::caretFore.colour());
    SendScintilla(SCI_SETCARETLINEVISIBLE, 1);
    SendScintilla(SCI_SETCARETLINEBACK, EditorStyle::caretLineBack.colour());
    // Emptied, so the user cannot undo back past the point where configuration happened.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETTABWIDTH, EditorStyle::tabWidth);
    // Indentation (Tab, the carried-over and the "{" block indentation) is
    // written as spaces: a tab is as wide as the default style's spaces,
    // narrower than the code font's, so tab-indented lines would not line
    // up with the space-indented lines of the template.
    SendScintilla(SCI_SETUSETABS, 0ul);
    SendScintilla(SCI_SETINDENTATIONGUIDES, indentViewNone);
    SendScintilla(SCI_SETSELBACK, 1ul, EditorStyle::selectionBack.colour());
    SendScintilla(SCI_SETSELFORE, 1ul, EditorStyle::selectionFore.colour());
    applyStyles();
    applyKeywordLists(keywords);

    // Margin 0 shows symbols for marker 1 only (mask 2), and margin 1 shows line numbers and
    // marker 0 (mask 1). Each margin gets its own mouse cursor.
    SendScintilla(SCI_SETMARGINTYPEN, 0ul, long(marginSymbol));
    SendScintilla(SCI_SETMARGINWIDTHN, 0ul, long(EditorStyle::symbolMarginWidth));
    SendScintilla(SCI_SETMARGINMASKN, 0ul, 2l);
    SendScintilla(SCI_SETMARGINCURSORN, 0ul, long(cursorArrow));
    SendScintilla(SCI_SETMARGINTYPEN, 1ul, long(marginNumber));
    SendScintilla(SCI_SETMARGINWIDTHN, 1ul, long(EditorStyle::lineNumberMarginStartWidth));
    SendScintilla(SCI_SETMARGINMASKN, 1ul, 1l);
    SendScintilla(SCI_SETMARGINCURSORN, 1ul, long(cursorReverseArrow));
    // Sketches use CR LF line ends (the template, files written on Windows):
    // Enter and the typing assistance add the same, not this platform's LF.
    SendScintilla(SCI_SETEOLMODE, SC_EOL_CRLF);
}

// A null font or a size of 0 or less leaves that part of the style unchanged.
void CodeEditor::setStyleFont(int style, Utf8Literal font, int size) {
    if (font) SendScintilla(SCI_STYLESETFONT, uintptr_t(style), font.c_str());
    if (size > 0) SendScintilla(SCI_STYLESETSIZE, static_cast<unsigned long>(style), long(size));
}

// A negative colour leaves that side unchanged, which is how applyStyles skips unset colours.
void CodeEditor::setStyleColours(int style, long fore, long back) {
    if (fore >= 0) SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(style), fore);
    if (back >= 0) SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(style), back);
}

namespace {

// Linear search over the style table; gives nullptr when no entry has that number.
const EditorStyle::StyleSpec* findStyle(int style) {
    for (const auto& s : EditorStyle::styles)
        if (s.style == style) return &s;
    return nullptr;
}

}  // namespace

// Three passes, each of which may overwrite the last. First the table's own styles, then the
// derived styles copying another style's font and colours. Last come the inactive copies at
// inactiveOffset + style, each in its active style's font and background, or the Default style's
// when the table lacks it, drawn in inactiveFore.
void CodeEditor::applyStyles() {
    for (const auto& s : EditorStyle::styles) {
        setStyleFont(s.style, s.font, s.size);
        setStyleColours(s.style, s.fore.isSet() ? s.fore.colour() : -1, s.back.isSet() ? s.back.colour() : -1);
    }
    for (const auto& d : EditorStyle::derivedStyles) {
        const auto* like = findStyle(d.like);
        setStyleFont(d.style, like->font, like->size);
        setStyleColours(d.style, like->fore.colour(), like->back.colour());
    }
    for (int style = 0; style < EditorStyle::inactiveStyleCount; ++style) {
        const auto* active = findStyle(style);
        if (!active) active = findStyle(EditorStyle::Default);
        setStyleFont(EditorStyle::inactiveOffset + style, active->font, active->size);
        setStyleColours(EditorStyle::inactiveOffset + style, EditorStyle::inactiveFore.colour(), active->back.colour());
    }
}

void CodeEditor::applyKeywordLists(const KeywordLists& keywords) {
    // Three identifier substyles, one per class, for the Chinese words. They
    // are per document (the lexer lives with the document): free what an
    // earlier configuration of this document allocated first.
    SendScintilla(SCI_FREESUBSTYLES);
    // first is the number of the first of three consecutive substyles, or negative if Scintilla
    // could not allocate them.
    const long first = SendScintilla(SCI_ALLOCATESUBSTYLES, static_cast<unsigned long>(EditorStyle::Identifier), 3l);
    for (int k = 0; k < 3; ++k) {
        const ClassWords& words = keywords[k];
        // The keyword set takes both word lists. When both are empty the joined text is a lone
        // space, so it is cleared to an empty list.
        std::string list = words.english + " " + words.chinese;
        if (list == " ") list.clear();
        const std::string utf8 = gbk_to_utf8(list);
        SendScintilla(SCI_SETKEYWORDS, static_cast<unsigned long>(EditorStyle::keywordClassSet[k]), utf8.c_str());
        // Without substyles the keyword sets still apply; only the Chinese identifier styling is
        // skipped.
        if (first < 0) continue;
        const int substyle = int(first) + k;
        // Only the Chinese words become identifiers of the substyle, which is then given the look
        // of the class's keyword style, plus an inactive copy.
        SendScintilla(SCI_SETIDENTIFIERS, static_cast<unsigned long>(substyle), gbk_to_utf8(words.chinese).c_str());
        for (const auto& s : EditorStyle::styles) {
            if (s.style != EditorStyle::keywordClassStyle[k]) continue;
            setStyleFont(substyle, s.font, s.size);
            setStyleColours(substyle, s.fore.colour(), s.back.colour());
            setStyleFont(substyle + EditorStyle::inactiveOffset, s.font, s.size);
            setStyleColours(substyle + EditorStyle::inactiveOffset, EditorStyle::inactiveFore.colour(),
                            s.back.colour());
        }
    }
    // Re-lexes the whole document (end -1) so the new lists show at once.
    SendScintilla(SCI_COLOURISE, 0ul, -1l);
}

// The handle this returns is the caller's to give back through releaseDocument.
CodeEditor::Document CodeEditor::createDocument() { return SendScintillaPtrResult(SCI_CREATEDOCUMENT); }

void CodeEditor::showDocument(Document document) {
    // A null handle and the document already shown are both ignored, so no reference is added or
    // dropped for them.
    if (document && document != currentDocument()) SendScintilla(SCI_SETDOCPOINTER, 0ul, document);
}

CodeEditor::Document CodeEditor::currentDocument() const { return SendScintillaPtrResult(SCI_GETDOCPOINTER); }

void CodeEditor::releaseDocument(Document document) {
    if (document) SendScintilla(SCI_RELEASEDOCUMENT, 0ul, document);
}

std::string CodeEditor::textUtf8() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    // One byte more than the length, because GETTEXT writes a closing zero. The resize then keeps
    // exactly the document's bytes, zeros included.
    std::string utf8(static_cast<std::size_t>(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), utf8.data());
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

std::string CodeEditor::textGbk() const { return utf8_to_gbk(textUtf8()); }

// SCI_SETTEXT stops at a NUL; the length-counted clear-and-add keeps every
// byte of the text.
void CodeEditor::setTextUtf8(const std::string& utf8) {
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    // Like a plain set: the caret starts at the top, not after the text.
    SendScintilla(SCI_GOTOPOS, 0ul);
}

void CodeEditor::clearBraceHighlight() { SendScintilla(SCI_BRACEHIGHLIGHT, -1ul, -1l); }

// SCI_SETTEXT takes a zero-terminated text, so the converted text ends at its first zero byte.
void CodeEditor::setTextGbk(const std::string& text) { SendScintilla(SCI_SETTEXT, gbk_to_utf8(text).c_str()); }

void CodeEditor::replaceAllUndoable(const std::string& text) { replaceAllUndoableUtf8(gbk_to_utf8(text)); }

void CodeEditor::replaceAllUndoableUtf8(const std::string& utf8) {
    SendScintilla(SCI_SELECTALL);
    SendScintilla(SCI_CLEAR);
    // A separate undo group so that the deletion and the insertion are undone
    // one at a time.
    SendScintilla(SCI_BEGINUNDOACTION);
    // The caret is at 0 after the clear, so the text fills the emptied document.
    insertAtCaretUtf8(utf8);
    SendScintilla(SCI_ENDUNDOACTION);
}

void CodeEditor::insertAtCaret(const std::string& text) { insertAtCaretUtf8(gbk_to_utf8(text)); }

void CodeEditor::insertAtCaretUtf8(const std::string& utf8) {
    // ADDTEXT inserts at the caret and moves the caret after the text; the scroll keeps that caret
    // in view.
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    SendScintilla(SCI_SCROLLCARET);
}

int CodeEditor::caretPosition() const { return int(SendScintilla(SCI_GETCURRENTPOS)); }

void CodeEditor::setCaretPosition(int position) { SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(position)); }

void CodeEditor::moveCaretToEnd() { SendScintilla(SCI_DOCUMENTEND); }

void CodeEditor::scrollToFirstLine() { SendScintilla(SCI_SETFIRSTVISIBLELINE, 0ul); }

int CodeEditor::currentLine() const {
    return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caretPosition())));
}

int CodeEditor::currentColumn() const {
    return int(SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(caretPosition())));
}

int CodeEditor::lineCount() const { return int(SendScintilla(SCI_GETLINECOUNT)); }

int CodeEditor::textLength() const { return int(SendScintilla(SCI_GETLENGTH)); }

int CodeEditor::styleAt(int position) const {
    // Style what is not styled yet, whole lines up to the one holding the
    // position, so the word at it is lexed in full.
    const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const long styled = SendScintilla(SCI_GETENDSTYLED);
    // Lexing restarts at the start of the line holding the first unstyled position. A position on
    // an already styled line needs no work.
    if (styled < lineEnd) {
        const long from = SendScintilla(
            SCI_POSITIONFROMLINE,
            static_cast<unsigned long>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(styled))));
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(from), lineEnd);
    }
    // Only the low byte is kept as the style number.
    return int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position))) & 0xFF;
}

CodeEditor::StyleLook CodeEditor::styleLook(int style) const {
    const auto s = static_cast<unsigned long>(style);
    StyleLook look;
    look.fore = SendScintilla(SCI_STYLEGETFORE, s);
    look.back = SendScintilla(SCI_STYLEGETBACK, s);
    look.size = int(SendScintilla(SCI_STYLEGETSIZE, s));
    // A 256-byte buffer; c_str then cuts the name at its closing zero.
    std::string font(256, '\0');
    SendScintilla(SCI_STYLEGETFONT, s, font.data());
    look.font = font.c_str();
    return look;
}

bool CodeEditor::hasSelection() const {
    return SendScintilla(SCI_GETSELECTIONSTART) != SendScintilla(SCI_GETSELECTIONEND);
}

bool CodeEditor::canPasteNow() const { return SendScintilla(SCI_CANPASTE) != 0; }
bool CodeEditor::canUndoNow() const { return SendScintilla(SCI_CANUNDO) != 0; }
bool CodeEditor::canRedoNow() const { return SendScintilla(SCI_CANREDO) != 0; }
void CodeEditor::emptyUndoHistory() { SendScintilla(SCI_EMPTYUNDOBUFFER); }

void CodeEditor::setLineNumberMarginWidth(int pixels) {
    lineNumberWidth_ = pixels;
    applyLineNumberMarginWidth();
}

// The width asked for fits the line-number font at its own size; a zoom adds
// points to that size, and the width grows in proportion.
void CodeEditor::applyLineNumberMarginWidth() {
    // A width of 0 or less, set before any call to setLineNumberMarginWidth, leaves the margin
    // alone.
    if (lineNumberWidth_ <= 0) return;
    const int size = int(SendScintilla(SCI_STYLEGETSIZE, static_cast<unsigned long>(EditorStyle::LineNumber)));
    const int zoom = zoomLevel();
    // Example: width 40 at size 10 with zoom +2 gives 40*12/10 = 48. A zoom of -12 is held at an
    // effective size of 1, giving 40*1/10 = 4. At zoom 0 the width is used as is.
    const int pixels = size > 0 && zoom != 0 ? lineNumberWidth_ * std::max(1, size + zoom) / size : lineNumberWidth_;
    SendScintilla(SCI_SETMARGINWIDTHN, 1ul, long(pixels));
}

int CodeEditor::lineNumberMarginWidth() const { return int(SendScintilla(SCI_GETMARGINWIDTHN, 1ul)); }

// ---------------------------------------------------------------- find, replace, go to line

long CodeEditor::searchRange(const QByteArray& utf8, int flags, long from, long to, long& matchEnd) {
    // The flags and target range stay set after the call. The replace calls rely on that target,
    // and a from above to searches backwards.
    SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    SendScintilla(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    const long at = SendScintilla(SCI_SEARCHINTARGET, static_cast<unsigned long>(utf8.size()), utf8.constData());
    matchEnd = at >= 0 ? SendScintilla(SCI_GETTARGETEND) : -1;
    return at;
}

namespace {

int searchFlags(const CodeEditor::FindOptions& o) {
    return (o.matchCase ? QsciScintillaBase::SCFIND_MATCHCASE : 0) |
           (o.wholeWord ? QsciScintillaBase::SCFIND_WHOLEWORD : 0);
}

}  // namespace

CodeEditor::FindResult CodeEditor::findNext(const QString& text, const FindOptions& options) {
    const QByteArray utf8 = text.toUtf8();
    // An empty search text finds nothing and leaves the selection as it was.
    if (utf8.isEmpty()) return FindResult::NotFound;
    const int flags = searchFlags(options);
    const long start = selectionStartPosition(), end = selectionEndPosition(), length = textLength();
    long matchEnd = -1;
    // Forwards searches from the selection's end to the document's end; backwards searches from
    // its start down to 0.
    long at = options.backwards ? searchRange(utf8, flags, start, 0, matchEnd)
                                : searchRange(utf8, flags, end, length, matchEnd);
    FindResult result = FindResult::Found;
    if (at < 0 && options.wrap) {
        // The wrapped pass covers the rest: 0 to the selection's end forwards, or the document's
        // end down to its start backwards.
        at = options.backwards ? searchRange(utf8, flags, length, start, matchEnd)
                               : searchRange(utf8, flags, 0, end, matchEnd);
        result = FindResult::FoundAfterWrap;
    }
    if (at < 0) return FindResult::NotFound;
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(at), matchEnd);
    SendScintilla(SCI_SCROLLRANGE, static_cast<unsigned long>(at), matchEnd);
    return result;
}

bool CodeEditor::replaceSelectedMatch(const QString& text, const QString& replacement, const FindOptions& options) {
    const QByteArray utf8 = text.toUtf8();
    const long start = selectionStartPosition(), end = selectionEndPosition();
    long matchEnd = -1;
    bool replaced = false;
    // Replaces only when the selection is exactly one match: the search inside it must start at
    // its start and end at its end. REPLACETARGET then uses the target that search set.
    if (!utf8.isEmpty() && end > start && searchRange(utf8, searchFlags(options), start, end, matchEnd) == start &&
        matchEnd == end) {
        const QByteArray with = replacement.toUtf8();
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(with.size()), with.constData());
        // The next search starts after the replacement (before it upwards).
        const long after = options.backwards ? start : start + with.size();
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(after), after);
        replaced = true;
    }
    // Runs either way, so the next match is selected after a replacement, or the first one after a
    // press with no matching selection.
    findNext(text, options);
    return replaced;
}

int CodeEditor::replaceAll(const QString& text, const QString& replacement, const FindOptions& options) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) return 0;
    const QByteArray with = replacement.toUtf8();
    const int flags = searchFlags(options);
    int count = 0;
    long from = 0, matchEnd = -1;
    SendScintilla(SCI_BEGINUNDOACTION);
    // The upper bound is read again each time because replacements change the length.
    for (long at; (at = searchRange(utf8, flags, from, textLength(), matchEnd)) >= 0;) {
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(with.size()), with.constData());
        // The search resumes after the inserted text, so a replacement holding the search text is
        // not searched again. Example: "a" to "aa" in "aa" makes 2 replacements, not an endless
        // loop.
        from = at + with.size();
        ++count;
    }
    // The whole run forms one undo group, so a single undo brings back every occurrence.
    SendScintilla(SCI_ENDUNDOACTION);
    return count;
}

void CodeEditor::goToLine(int line) {
    // The line number is 1-based and clamped into the document, so 0 goes to the first line and
    // too large a number to the last.
    const int target = std::clamp(line, 1, lineCount()) - 1;
    // Unfolds the line if needed and scrolls it into view under the visible policy.
    SendScintilla(SCI_ENSUREVISIBLEENFORCEPOLICY, static_cast<unsigned long>(target));
    SendScintilla(SCI_GOTOLINE, static_cast<unsigned long>(target));
}

// ---------------------------------------------------------------- zoom

int CodeEditor::zoomLevel() const { return int(SendScintilla(SCI_GETZOOM)); }
void CodeEditor::zoomInStep() { SendScintilla(SCI_ZOOMIN); }
void CodeEditor::zoomOutStep() { SendScintilla(SCI_ZOOMOUT); }
void CodeEditor::resetZoom() { SendScintilla(SCI_SETZOOM, 0ul); }

bool CodeEditor::zoomKey(QKeyEvent* event) {
    // Shift and keypad are ignored so Ctrl+Shift+= and keypad keys also zoom; any other modifier
    // added to Ctrl means this is not a zoom key.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::ControlModifier) return false;
    switch (event->key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus: zoomInStep(); return true;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: zoomOutStep(); return true;
    case Qt::Key_0:
    case Qt::Key_ParenRight: resetZoom(); return true;
    default: return false;
    }
}

void CodeEditor::wheelEvent(QWheelEvent* event) {
    // One zoom step per wheel event whatever the delta's size; the event is consumed, so
    // Ctrl+wheel never scrolls.
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta > 0) zoomInStep();
        if (delta < 0) zoomOutStep();
        event->accept();
        return;
    }
    QsciScintilla::wheelEvent(event);
}

// ---------------------------------------------------------------- context menu

void CodeEditor::contextMenuEvent(QContextMenuEvent* event) {
    using EditorTexts::MenuAction;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("编辑框菜单"));
    for (const auto& item : EditorTexts::contextMenu) {
        // An entry without text is a separator.
        if (!item.text) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QtUtf8::toQ(item.text) + QLatin1Char('\t') + QtUtf8::toQ(item.shortcut));
        bool enabled = true;
        switch (item.action) {
        case MenuAction::Undo: enabled = !isReadOnly() && canUndoNow(); break;
        case MenuAction::Redo: enabled = !isReadOnly() && canRedoNow(); break;
        case MenuAction::Cut:
        case MenuAction::Delete: enabled = !isReadOnly() && hasSelection(); break;
        case MenuAction::Copy: enabled = hasSelection(); break;
        case MenuAction::Paste: enabled = !isReadOnly() && canPasteNow(); break;
        case MenuAction::SelectAll: enabled = textLength() > 0; break;
        default: break;
        }
        action->setEnabled(enabled);
        // The action is captured by value, so each menu entry triggers its own action.
        connect(action, &QAction::triggered, this, [this, a = item.action] {
            switch (a) {
            case MenuAction::Undo: undo(); break;
            case MenuAction::Redo: redo(); break;
            case MenuAction::Cut: cut(); break;
            case MenuAction::Copy: copy(); break;
            case MenuAction::Paste: paste(); break;
            case MenuAction::Delete: removeSelectedText(); break;
            case MenuAction::SelectAll: selectAll(); break;
            case MenuAction::ZoomIn: zoomInStep(); break;
            case MenuAction::ZoomOut: zoomOutStep(); break;
            case MenuAction::ZoomReset: resetZoom(); break;
            case MenuAction::None: break;
            }
        });
    }
    // Sent after the standard entries are built and set, so receivers can change or add to the
    // menu before it opens.
    emit contextMenuAboutToShow(&menu);
    menu.exec(event->globalPos());
}

void CodeEditor::updateBraceHighlight() {
    const long p = caretPosition();
    const long n = textLength();
    long b = -1;
    // A brace just before the caret wins over one just after it. Example: in "(a)" with the caret
    // at 3, the ")" at 2 is taken and its partner is 0.
    if (n > 0 && p > 0 && isBrace(int(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(p - 1)))))
        b = p - 1;
    else if (n > 0 && isBrace(int(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(p)))))
        b = p;
    long partner = -1;
    if (b >= 0) partner = SendScintilla(SCI_BRACEMATCH, static_cast<unsigned long>(b), 0l);
    // An unmatched brace is shown as bad. With no brace near the caret, b and partner stay -1 and
    // the highlight is cleared.
    if (b >= 0 && partner == -1)
        SendScintilla(SCI_BRACEBADLIGHT, static_cast<unsigned long>(b));
    else
        SendScintilla(SCI_BRACEHIGHLIGHT, static_cast<unsigned long>(b), partner);
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
    if (zoomKey(event)) {
        event->accept();
        return;
    }
    // Zoom keys come first, then the keyDown_ hook with the keypad modifier removed; only keys
    // neither takes reach Scintilla.
    if (keyDown_ && keyDown_(event->key(), event->modifiers() & ~Qt::KeypadModifier) == KeyRoute::Consumed) {
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void CodeEditor::keyReleaseEvent(QKeyEvent* event) {
    // The hook runs after Scintilla's own handling, so it sees the text and caret as that key left
    // them.
    QsciScintilla::keyReleaseEvent(event);
    if (keyUp_) keyUp_();
}

void CodeEditor::mouseReleaseEvent(QMouseEvent* event) {
    QsciScintilla::mouseReleaseEvent(event);
    // Emitted after Scintilla has handled the release, so listeners see the final caret and
    // selection.
    if (event->button() == Qt::LeftButton) emit leftButtonReleased();
}

// --- Typing assistance ---

int CodeEditor::wordStartAt(int position) const {
    // The 1 makes Scintilla use word characters only.
    return int(SendScintilla(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(position), 1l));
}

int CodeEditor::wordEndAt(int position) const {
    return int(SendScintilla(SCI_WORDENDPOSITION, static_cast<unsigned long>(position), 1l));
}

std::string CodeEditor::textRangeGbk(int start, int end) const {
    // Scintilla asserts on a range past the end: clamp it to the document.
    start = std::max(start, 0);
    end = std::min(end, textLength());
    if (end <= start) return {};
    // One byte more for the closing zero GETTEXTRANGE writes; it is removed by the resize.
    std::string utf8(static_cast<std::size_t>(end - start) + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, long(start), long(end), &utf8[0]);
    utf8.resize(static_cast<std::size_t>(end - start));
    return utf8_to_gbk(utf8);
}

void CodeEditor::selectRange(int start, int end) {
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), long(end));
}

int CodeEditor::selectionStartPosition() const { return int(SendScintilla(SCI_GETSELECTIONSTART)); }

int CodeEditor::selectionEndPosition() const { return int(SendScintilla(SCI_GETSELECTIONEND)); }

void CodeEditor::replaceSelectionGbk(const std::string& text) {
    const std::string utf8 = gbk_to_utf8(text);
    // The converted text is passed zero-terminated, so it ends at its first zero byte; the same
    // holds for insertAtPositionGbk.
    SendScintilla(SCI_REPLACESEL, 0ul, utf8.c_str());
}

void CodeEditor::insertAtPositionGbk(int position, const std::string& text) {
    const std::string utf8 = gbk_to_utf8(text);
    SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(position), utf8.c_str());
}

void CodeEditor::deleteRange(int start, int end) {
    // An empty or reversed range deletes nothing.
    if (end > start) SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start), static_cast<long>(end - start));
}

int CodeEditor::lineIndentation(int line) const {
    return int(SendScintilla(SCI_GETLINEINDENTATION, static_cast<unsigned long>(line)));
}

int CodeEditor::lineIndentPosition(int line) const {
    return int(SendScintilla(SCI_GETLINEINDENTPOSITION, static_cast<unsigned long>(line)));
}

int CodeEditor::lineContentLength(int line) const {
    // Counts the line's characters without its line end.
    return int(SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) -
               SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

void CodeEditor::setLineIndentation(int line, int indent) {
    // The selection and the end of the indentation are read before the change. The old and new
    // indentation ends then go to shiftSelectionForIndent, whose range is selected afterwards.
    const SelectionRange before{selectionStartPosition(), selectionEndPosition()};
    const long q0 = lineIndentPosition(line);
    SendScintilla(SCI_SETLINEINDENTATION, static_cast<unsigned long>(line), long(indent));
    const SelectionRange after = shiftSelectionForIndent(before, q0, lineIndentPosition(line));
    selectRange(int(after.start), int(after.end));
}

std::string CodeEditor::lineEndText() const {
    // configure sets CR LF, so after it this gives "\r\n".
    switch (SendScintilla(SCI_GETEOLMODE)) {
    case SC_EOL_CRLF: return "\r\n";
    case SC_EOL_CR: return "\r";
    default: return "\n";
    }
}

QPoint CodeEditor::pointAt(int position) const {
    // The point is in the editor's own coordinates.
    return QPoint(int(SendScintilla(SCI_POINTXFROMPOSITION, 0ul, long(position))),
                  int(SendScintilla(SCI_POINTYFROMPOSITION, 0ul, long(position))));
}

QPoint CodeEditor::caretPoint() const { return pointAt(caretPosition()); }

void CodeEditor::showCallTipGbk(int position, const std::string& text, int hlStart, int hlEnd) {
    const std::string utf8 = gbk_to_utf8(text);
    SendScintilla(SCI_CALLTIPSHOW, static_cast<unsigned long>(position), utf8.c_str());
    // The highlight offsets count bytes of the UTF-8 text Scintilla receives, not of the GBK text
    // passed in.
    SendScintilla(SCI_CALLTIPSETHLT, static_cast<unsigned long>(hlStart), long(hlEnd));
}

void CodeEditor::cancelCallTip() { SendScintilla(SCI_CALLTIPCANCEL); }

bool CodeEditor::callTipShown() const { return SendScintilla(SCI_CALLTIPACTIVE) != 0; }

// Sets how long the pointer must rest before SCN_DWELLSTART fires, which hoverStarted relays.
void CodeEditor::setHoverDelay(int ms) { SendScintilla(SCI_SETMOUSEDWELLTIME, static_cast<unsigned long>(ms)); }
