#pragma once
// CodeEditor: the one source editor of the main window (control "梦代码编辑框1"),
// a QScintilla widget running Scintilla's C++ lexer in UTF-8.
//
// This class owns every raw Scintilla message of the program: other classes
// call its named methods. Its text interface speaks GBK, the program's own
// encoding, and converts at this boundary; positions (caret, columns,
// lengths) are positions in the editor's UTF-8 text.
//
// Several documents share the one view: createDocument() makes a document
// (reference held by the caller), showDocument() puts it into the view and
// releaseDocument() drops the caller's reference. The document made with the
// widget, idleDocument(), stays alive for the widget's life and is what the
// view shows when no sketch is current.
//
// Highlighting: the English words of each keyword class are matched by the
// lexer's keyword sets; the Chinese words through identifier substyles, one per
// class, styled like the class (this Scintilla never matches a keyword whose
// first byte is 0x80 or above). configure() applies the whole style table of
// EditorStyleTable.h to the view and the lexer and keyword lists to the
// document shown, whose undo history it empties.
//
// GUI thread only.
#include "platform/Utf8Literal.h"

#include <Qsci/qsciscintilla.h>

class QMenu;

#include <array>
#include <functional>
#include <string>

class CodeEditor : public QsciScintilla {
    Q_OBJECT
public:
    using Document = void*;

    // The words of one keyword class, GBK, space-separated.
    struct ClassWords {
        std::string english;
        std::string chinese;
    };
    using KeywordLists = std::array<ClassWords, 3>;  // classes 1, 2, 3

    // Where a key pressed in the editor goes: on to the editor, or nowhere
    // (the handler took it).
    enum class KeyRoute { ToEditor, Consumed };
    using KeyDownHandler = std::function<KeyRoute(int key, Qt::KeyboardModifiers modifiers)>;

    explicit CodeEditor(QWidget* parent = nullptr);
    ~CodeEditor() override;

    // Lexer, styles, margins, caret, selection, call tips, UTF-8, CR LF
    // line ends, indentation with spaces and the keyword lists; empties the
    // undo history of the document shown.
    void configure(const KeywordLists& keywords);

    // Documents.
    Document createDocument();
    void showDocument(Document document);
    Document currentDocument() const;
    void releaseDocument(Document document);
    Document idleDocument() const { return idleDocument_; }

    // Text of the document shown, GBK.
    std::string textGbk() const;
    // The same as the editor holds it (UTF-8), and replacing it so.
    std::string textUtf8() const;
    void setTextUtf8(const std::string& utf8);
    // Replaces the text (one undoable step).
    void setTextGbk(const std::string& text);
    // Replaces the whole text as two undo steps (delete all, insert), leaving
    // the caret after the inserted text and the clipboard untouched.
    void replaceAllUndoable(const std::string& text);
    void replaceAllUndoableUtf8(const std::string& utf8);
    // Inserts at the caret and moves the caret after the text.
    void insertAtCaret(const std::string& text);
    void insertAtCaretUtf8(const std::string& utf8);

    // Positions.
    int caretPosition() const;
    void setCaretPosition(int position);
    void moveCaretToEnd();
    void scrollToFirstLine();
    int currentLine() const;    // 0-based line of the caret
    int currentColumn() const;  // 0-based column of the caret
    int lineCount() const;
    int textLength() const;
    // Style number 0..255 at a byte position (the text up to it is styled first).
    int styleAt(int position) const;

    // How a style looks: colours as Scintilla integers (red lowest), font
    // name (UTF-8) and size in points.
    struct StyleLook {
        long fore = 0;
        long back = 0;
        std::string font;
        int size = 0;
        bool operator==(const StyleLook& o) const {
            return fore == o.fore && back == o.back && font == o.font && size == o.size;
        }
    };
    StyleLook styleLook(int style) const;

    // States for the toolbar.
    bool hasSelection() const;
    bool canPasteNow() const;
    bool canUndoNow() const;
    bool canRedoNow() const;
    void emptyUndoHistory();

    void setLineNumberMarginWidth(int pixels);
    int lineNumberMarginWidth() const;

    // Brace highlight for the braces next to the caret; every edit of the
    // text drops it.
    void updateBraceHighlight();

    // --- Find and replace, go to line ---
    struct FindOptions {
        bool matchCase = false;
        bool wholeWord = false;
        bool backwards = false;
        bool wrap = true;  // go on from the other end of the document once
    };
    enum class FindResult { NotFound, Found, FoundAfterWrap };
    // Selects the next match of `text` after the selection (before it when
    // backwards) and scrolls it into view.
    FindResult findNext(const QString& text, const FindOptions& options);
    // Replaces the selection when it is a match of `text`, then selects the
    // next match. True when a replacement was made.
    bool replaceSelectedMatch(const QString& text, const QString& replacement, const FindOptions& options);
    // Replaces every match in the document as one undo step; the count.
    int replaceAll(const QString& text, const QString& replacement, const FindOptions& options);
    // Caret to the start of the 1-based line (clamped), scrolled into view.
    void goToLine(int line);

    // --- Zoom (Ctrl+= / Ctrl++ / Ctrl+- / Ctrl+wheel / Ctrl+0) ---
    // Points added to every style's size; the line-number margin widens with it.
    int zoomLevel() const;
    void zoomInStep();
    void zoomOutStep();
    void resetZoom();

    void setKeyDownHandler(KeyDownHandler handler) { keyDown_ = std::move(handler); }
    void setKeyUpHandler(std::function<void()> handler) { keyUp_ = std::move(handler); }

    // --- Typing assistance (hint list, hover tip, pairing, indentation) ---
    // Word bounds around a position, counting only word characters.
    int wordStartAt(int position) const;
    int wordEndAt(int position) const;
    // Text between two positions (clamped to the document), GBK.
    std::string textRangeGbk(int start, int end) const;
    // Selects start..end (caret at end).
    void selectRange(int start, int end);
    int selectionStartPosition() const;
    int selectionEndPosition() const;
    // Replaces the selection by the GBK text; the caret ends after it.
    void replaceSelectionGbk(const std::string& text);
    // Inserts GBK text at a position; a caret at that position stays before it.
    void insertAtPositionGbk(int position, const std::string& text);
    // Deletes the bytes start..end (UTF-8 positions).
    void deleteRange(int start, int end);
    // Indentation in columns, and the position after it.
    int lineIndentation(int line) const;
    int lineIndentPosition(int line) const;
    // Length of a line without its line end.
    int lineContentLength(int line) const;
    // Sets a line's indentation (columns); the selection stays on the same
    // text, and a caret at the line's first character follows it.
    void setLineIndentation(int line, int indent);
    // The line end of the current end-of-line mode ("\r\n", "\r" or "\n").
    std::string lineEndText() const;
    // Top-left of the character at a position, and of the caret, in
    // viewport coordinates.
    QPoint pointAt(int position) const;
    QPoint caretPoint() const;
    // Call tip of GBK text at a position, with bytes hlStart..hlEnd of its
    // UTF-8 form highlighted.
    void showCallTipGbk(int position, const std::string& text, int hlStart, int hlEnd);
    void cancelCallTip();
    bool callTipShown() const;
    // Milliseconds the mouse must rest before hoverStarted.
    void setHoverDelay(int ms);

signals:
    // Caret moved, selection or text changed (Scintilla's update notification).
    void editorUpdated();
    // The left mouse button was released over the text.
    void leftButtonReleased();
    // A character was typed (Scintilla's char-added notification; a line
    // end reports each of its characters).
    void charAdded(int ch);
    // The mouse rests on, or moves away from, a text position (-1: no text).
    void hoverStarted(int position);
    void hoverEnded(int position);
    // The context menu is built and about to open (tests look at it here;
    // it closes again when the call returns).
    void contextMenuAboutToShow(QMenu* menu);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void clearBraceHighlight();
    void applyStyles();
    void applyKeywordLists(const KeywordLists& keywords);
    void setStyleFont(int style, Utf8Literal font, int size);
    void setStyleColours(int style, long fore, long back);
    void showKeptBytesAsMarkers();
    // Zoom keys; true when the key was one.
    bool zoomKey(QKeyEvent* event);
    void applyLineNumberMarginWidth();
    // Target-based search from..to (to < from searches backwards); the match
    // start or -1, the match end in `matchEnd`.
    long searchRange(const QByteArray& utf8, int flags, long from, long to, long& matchEnd);

    Document idleDocument_ = nullptr;
    int lineNumberWidth_ = 0;  // the width asked for at zoom 0
    KeyDownHandler keyDown_;
    std::function<void()> keyUp_;
};
