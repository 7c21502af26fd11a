// Find and replace, go to line, zoom, the context menu and the text of kept
// bytes, on the real QScintilla editor (offscreen).
#include "editor/CodeEditor.h"
#include "editor/FindReplaceDialog.h"
#include "editor/GoToLineDialog.h"
#include "editor/QtUtf8.h"
#include "editor/core/SketchCodec.h"
#include "support/Utf8Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

// Converts a UTF-8 literal to a QString through QtUtf8::toQ, so expected texts can be compared
// with what Qt widgets and the editor return.
QString q(Utf8Literal text) { return QtUtf8::toQ(text); }

// Holds a start and end position so a whole selection can be checked in one EXPECT_EQ; the stream
// operator below lets GoogleTest print it as start..end on failure.
struct Selection {
    int start, end;
    bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
};
std::ostream& operator<<(std::ostream& os, const Selection& s) { return os << s.start << ".." << s.end; }
// Positions are UTF-8 byte offsets: 灯 at offset 13 spans 13..16, three bytes.
Selection selectionOf(const CodeEditor& e) { return {e.selectionStartPosition(), e.selectionEndPosition()}; }

// Matches the exact button text, including its & mnemonic; when nothing matches, it records a
// non-fatal failure and returns null.
QPushButton* button(QWidget& w, Utf8Literal text) {
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == q(text)) return b;
    ADD_FAILURE() << "no button " << text.view();
    return nullptr;
}

}  // namespace

// In "int led; INT 灯; print(led1); led", the steps run in order and each search starts from the
// selection the previous step left. For example, the whole-word "int" from 12 skips "int" inside
// "print" at 20, so it wraps to 0..3. The next "led" from 3 finds 4..7. The one after that passes
// "led1" at 24 and lands on 31..34.
TEST(EditorFind, FindsWithOptionsWrapsAndSaysWhenNothingMatches) {
    CodeEditor editor;
    editor.setTextUtf8(u8str(u8"int led; INT 灯; print(led1); led"));
    using R = CodeEditor::FindResult;
    struct Step {
        Utf8Literal text;
        CodeEditor::FindOptions options;
        R result;
        Selection selection;
    } steps[] = {
        {u8"INT", {}, R::Found, {9, 12}},                                 // case-insensitive, after the caret
        {u8"int", {true, true, false, true}, R::FoundAfterWrap, {0, 3}},  // skips "INT" and "print", wraps
        {u8"led", {false, true, false, true}, R::Found, {4, 7}},          // whole word
        {u8"led", {false, true, false, true}, R::Found, {31, 34}},        // skips "led1"
        {u8"led", {false, true, true, true}, R::Found, {4, 7}},           // upwards
        {u8"灯", {}, R::Found, {13, 16}},                                 // Chinese (UTF-8 positions)
        {u8"xyz", {}, R::NotFound, {13, 16}},                             // nothing: selection unchanged
        {u8"led", {false, false, false, false}, R::Found, {24, 27}},      // inside "led1"
    };
    // An empty selection at 4 puts the caret just before the first "led".
    editor.selectRange(4, 4);
    for (const auto& s : steps) {
        EXPECT_EQ(editor.findNext(q(s.text), s.options), s.result) << s.text.view();
        EXPECT_EQ(selectionOf(editor), s.selection) << s.text.view();
    }
    // From the end at 34, both "int" matches (at 0 and 20) lie behind the caret, so without wrap
    // nothing is found.
    editor.selectRange(34, 34);
    EXPECT_EQ(editor.findNext(q(u8"int"), {false, false, false, false}), R::NotFound) << "no wrap asked";
}

TEST(EditorFind, ReplaceOneAndAllAreUndoable) {
    CodeEditor editor;
    const std::string text = u8str(u8"灯 = 1; 灯灯 = 灯;");
    editor.setTextUtf8(text);
    // With the load out of the undo history, the two undos below step back only through the
    // replacements and end at the loaded text.
    editor.emptyUndoHistory();
    editor.selectRange(0, 0);
    ASSERT_EQ(editor.findNext(q(u8"灯"), {}), CodeEditor::FindResult::Found);
    // Replaces only because the selection is a match, then selects the next match, the first 灯 of
    // 灯灯.
    EXPECT_TRUE(editor.replaceSelectedMatch(q(u8"灯"), q(u8"led"), {}));
    EXPECT_EQ(editor.textUtf8(), u8str(u8"led = 1; 灯灯 = 灯;"));
    EXPECT_EQ(editor.selectedText(), q(u8"灯")) << "the next match is selected";
    // The selection is still 灯, which does not match "1", so the call returns false and changes
    // nothing.
    EXPECT_FALSE(editor.replaceSelectedMatch(q(u8"1"), q(u8"2"), {})) << "the selection is no match of 1";

    // The replacement contains the searched text, yet the count is 3, which shows that inserted
    // text is not searched again.
    EXPECT_EQ(editor.replaceAll(q(u8"灯"), q(u8"大灯"), {}), 3);  // a replacement holding the text
    EXPECT_EQ(editor.textUtf8(), u8str(u8"led = 1; 大灯大灯 = 大灯;"));
    // The first undo takes back all three replacements together.
    editor.undo();
    EXPECT_EQ(editor.textUtf8(), u8str(u8"led = 1; 灯灯 = 灯;")) << "replace all is one undo step";
    editor.undo();
    EXPECT_EQ(editor.textUtf8(), text);
}

// The host parents both the editor and the dialog.
TEST(FindReplaceDialog, ReplaceWindowReportsCountsAndMisses) {
    QWidget host;
    CodeEditor editor(&host);
    editor.setTextUtf8(u8str(u8"灯 灯 lamp"));
    FindReplaceDialog dialog(editor, &host);
    // Bytes 0..3 are exactly the one 灯, and showReplace takes that selection as the find text.
    editor.selectRange(0, 3);  // a selection becomes the text to find
    dialog.showReplace();
    EXPECT_EQ(dialog.windowTitle(), q(u8"替换"));
    EXPECT_EQ(dialog.findEdit()->text(), q(u8"灯"));
    EXPECT_TRUE(dialog.replaceEdit()->isVisible());
    dialog.replaceEdit()->setText(QStringLiteral("LED"));
    // Both 灯 are replaced and "lamp" is untouched; the status then reports the count.
    QTest::mouseClick(button(dialog, u8"全部替换(&A)"), Qt::LeftButton);
    EXPECT_EQ(editor.textUtf8(), "LED LED lamp");
    EXPECT_EQ(dialog.statusText(), q(u8"已替换 2 处"));

    dialog.findEdit()->setText(QStringLiteral("xyz"));
    // On a miss, the status quotes the searched text.
    QTest::mouseClick(button(dialog, u8"查找下一个(&F)"), Qt::LeftButton);
    EXPECT_EQ(dialog.statusText(), q(u8"找不到“xyz”"));

    // Switching to find mode hides the replace field but keeps the same dialog.
    dialog.showFind();
    EXPECT_EQ(dialog.windowTitle(), q(u8"查找"));
    EXPECT_FALSE(dialog.replaceEdit()->isVisible());
    // These grabs only write screenshots of the two layouts; no assertion reads them.
    dialog.grab().save(QStringLiteral("/tmp/zav-find.png"));
    dialog.showReplace();
    dialog.grab().save(QStringLiteral("/tmp/zav-replace.png"));
}

TEST(FindReplaceDialog, F3RepeatsTheSearchAndOpensTheWindowWhenThereIsNone) {
    QWidget host;
    CodeEditor editor(&host);
    editor.setTextUtf8("a b a b a");
    FindReplaceDialog dialog(editor, &host);
    // With no search text yet, repeating the search opens the find window instead.
    dialog.findAgain(false);  // nothing searched yet
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), q(u8"查找"));
    dialog.findEdit()->setText(QStringLiteral("a"));
    dialog.close();
    // In "a b a b a" the a's sit at 0, 4 and 8. From 1, the searches reach 4..5 and then 8..9, and
    // the backward one returns to 4..5.
    editor.selectRange(1, 1);
    dialog.findAgain(false);
    EXPECT_EQ(selectionOf(editor), (Selection{4, 5}));
    dialog.findAgain(false);
    EXPECT_EQ(selectionOf(editor), (Selection{8, 9}));
    dialog.findAgain(true);  // Shift+F3
    EXPECT_EQ(selectionOf(editor), (Selection{4, 5}));
    // A successful repeat does not reopen the window that was closed.
    EXPECT_FALSE(dialog.isVisible());
    dialog.findEdit()->setText(QStringLiteral("zzz"));
    dialog.close();
    // A repeated search that misses reopens the window so its status can be seen.
    dialog.findAgain(false);
    EXPECT_TRUE(dialog.isVisible()) << "a miss is shown";
    EXPECT_EQ(dialog.statusText(), q(u8"找不到“zzz”"));
}

TEST(GoToLineDialog, MovesTheCaretToTheLineOnlyWhenConfirmed) {
    QWidget host;
    CodeEditor editor(&host);
    // Four lines joined by CRLF: the spin box's maximum is that line count, and its value is the
    // 1-based caret line.
    editor.setTextUtf8("one\r\ntwo\r\nthree\r\nfour");
    GoToLineDialog dialog(editor, &host);
    host.show();
    dialog.start();
    EXPECT_EQ(dialog.windowTitle(), q(u8"转到行"));
    EXPECT_EQ(dialog.lineBox()->maximum(), 4);
    EXPECT_EQ(dialog.lineBox()->value(), 1);
    dialog.lineBox()->setValue(3);
    QTest::mouseClick(button(dialog, u8"确定"), Qt::LeftButton);
    EXPECT_EQ(editor.currentLine(), 2);
    EXPECT_EQ(editor.currentColumn(), 0);

    dialog.start();
    // Reopening starts from the caret's current line.
    EXPECT_EQ(dialog.lineBox()->value(), 3);
    dialog.lineBox()->setValue(1);
    // Cancel leaves the caret where the confirmed jump put it.
    QTest::mouseClick(button(dialog, u8"取消"), Qt::LeftButton);
    EXPECT_EQ(editor.currentLine(), 2);
}

TEST(EditorZoom, KeysAndCtrlWheelZoomAndTheLineNumbersKeepRoom) {
    CodeEditor editor;
    editor.configure({});
    // 21 is the base margin width that zoom widens and resetZoom restores.
    editor.setLineNumberMarginWidth(21);
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int zoom;
    } steps[] = {
        {Qt::Key_Equal, Qt::ControlModifier, 1},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 3},
        {Qt::Key_Minus, Qt::ControlModifier, 2},
        {Qt::Key_0, Qt::ControlModifier, 0},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, -1},
    };
    // The steps apply in sequence. Ctrl+= and Ctrl+Shift+plus both zoom in, Ctrl+0 returns to 0,
    // and keypad minus then goes below zero to -1.
    for (const auto& s : steps) {
        QTest::keyClick(&editor, Qt::Key(s.key), s.mods);
        EXPECT_EQ(editor.zoomLevel(), s.zoom) << s.key;
    }
    EXPECT_TRUE(editor.textUtf8().empty()) << "zoom keys type nothing";

    editor.resetZoom();
    // Builds a wheel event whose angle delta is (0, delta), where 120 is one notch, and sends it
    // to the viewport, where the editor receives wheel input.
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent event(QPointF(10, 10), editor.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(editor.zoomLevel(), 2);
    // At zoom 2 the line-number margin must be wider than its base of 21 so the numbers keep room.
    EXPECT_GT(editor.lineNumberMarginWidth(), 21) << "margin widens with the zoom";
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(editor.zoomLevel(), 1);
    // Without Ctrl the wheel scrolls and leaves the zoom at 1.
    wheel(-120, Qt::NoModifier);  // plain wheel scrolls
    EXPECT_EQ(editor.zoomLevel(), 1);
    editor.resetZoom();
    EXPECT_EQ(editor.lineNumberMarginWidth(), 21);
}

TEST(EditorContextMenu, IsChineseAndFollowsTheEditorState) {
    QWidget host;
    CodeEditor editor(&host);
    editor.setTextUtf8("abc");
    editor.selectRange(0, 0);
    QStringList texts;
    QStringList enabled;
    // Records every non-separator action's text, and separately the enabled ones cut before "(".
    // It then closes the menu on the next event-loop pass, so sending the event does not wait on
    // an open menu.
    QObject::connect(&editor, &CodeEditor::contextMenuAboutToShow, [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            texts << a->text();
            if (a->isEnabled()) enabled << a->text().section(QLatin1Char('('), 0, 0);
        }
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    // A right click reaches the editor through its viewport.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor.viewport(), &event);
    ASSERT_FALSE(texts.isEmpty());
    // Each character before the first "(" must be at or above U+4E00, which rules out any ASCII
    // label.
    for (const QString& t : texts) {
        for (QChar c : t.section(QLatin1Char('('), 0, 0))
            EXPECT_GE(c.unicode(), 0x4E00) << "not Chinese: " << t.toStdString();
    }
    // The full text carries the mnemonic and, after a tab, the shortcut.
    EXPECT_TRUE(texts.contains(q(u8"撤销(&U)\tCtrl+Z")));
    // With an empty selection Cut is disabled, while Select All stays enabled.
    EXPECT_FALSE(enabled.contains(q(u8"剪切"))) << "nothing selected";
    EXPECT_TRUE(enabled.contains(q(u8"全选")));
}

// A sketch holding a NUL byte was cut at it (29 bytes saved as 6): the
// codec's text goes into the editor and out again whole.
TEST(EditorText, KeptBytesSurviveTheEditor) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL, so the string holds all 29 bytes instead of stopping at
    // 6.
    const std::string file = "int a;\0// NUL inside\r\nint b;\xFF"s;
    ASSERT_EQ(file.size(), 29u);
    const DecodedSketch d = SketchCodec::decode(file);
    CodeEditor editor;
    editor.setTextUtf8(d.text);
    // The editor returns the decoded text unchanged, marker characters included.
    EXPECT_EQ(editor.textUtf8(), d.text);
    // Saving the unchanged editor text with the decoded sketch gives back the original bytes, NUL
    // and 0xFF included.
    EXPECT_EQ(SketchCodec::encodeForSave(d, editor.textUtf8(), d.encoding).bytes, file);
}
