// The hint list, hover tip, pairing and indentation on the real QScintilla
// editor (offscreen).
#include "editor/QtTestEnvironment.h"

#include "DocFixtures.h"
#include "editor/CodeEditor.h"
#include "editor/HintList.h"
#include "editor/TypingAssistant.h"
#include "editor/core/HintIndex.h"
#include "platform/TextCodec.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with an editor and a hint list wired the way the main window
// wires them: editor updates refresh the list, Up/Down go to the assistant.
class Harness {
public:
    // Builds the index from the member docs_ because the parameter has already been moved from.
    // The editor and list are children of host_, so host_ deletes them. The assistant keeps
    // references to the editor, list, index, docs and host, so all of them must exist before it is
    // made.
    explicit Harness(DocList docs) : docs_(std::move(docs)) {
        fillHintIndex(index_, docs_);
        host_.resize(640, 480);
        editor_ = new CodeEditor(&host_);
        editor_->setGeometry(20, 40, 600, 400);
        editor_->configure({});
        list_ = new HintList(&host_);
        assistant_ = std::make_unique<TypingAssistant>(*editor_, *list_, index_, docs_, host_);
        // Every editor update runs the same refresh that the main window runs. This is why typed
        // keys open the list without the test calling updateHintList itself.
        QObject::connect(editor_, &CodeEditor::editorUpdated, [this] { assistant_->updateHintList(); });
        // A key the assistant takes (Up or Down while the list is open) is reported as Consumed,
        // so the editor neither moves the caret nor inserts anything. Every other key falls
        // through to the editor.
        editor_->setKeyDownHandler([this](int key, Qt::KeyboardModifiers) {
            return assistant_->takesKey(key) ? CodeEditor::KeyRoute::Consumed : CodeEditor::KeyRoute::ToEditor;
        });
        // The host must be shown and active with the editor focused. Otherwise QTest key clicks
        // would not reach the editor and the focus checks in the tests would fail.
        host_.show();
        host_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host_));
        editor_->setFocus();
    }

    QWidget& host() { return host_; }
    CodeEditor& editor() { return *editor_; }
    HintList& list() { return *list_; }
    TypingAssistant& assistant() { return *assistant_; }

    // Sets GBK text and puts the caret at the end of `caretAfter` (whole text
    // when empty).
    void setText(const std::string& text, const std::string& caretAfter = "") {
        editor_->setTextGbk(text);
        // The offset is counted in GBK bytes. For example, setText("x digital", "x digi") finds "x
        // digi" at 0 and puts the caret after byte 6, inside "digital".
        const std::size_t at = caretAfter.empty() ? text.size() : text.find(caretAfter) + caretAfter.size();
        // Editor positions are UTF-8 byte offsets while the test text is GBK, so the GBK prefix is
        // converted before it is used as a position.
        editor_->setCaretPosition(utf8Position(text, at));
    }

    // Converts only the first `bytes` GBK bytes and measures the result. For example, "  如果 x"
    // with 4 bytes gives "  如", which is 2 + 3 = 5 UTF-8 bytes.
    static int utf8Position(const std::string& gbk, std::size_t bytes) {
        return static_cast<int>(gbk_to_utf8(gbk.substr(0, bytes)).size());
    }

    // Collects the words in the list's own row order, so tests can compare both which rows appear
    // and their order.
    std::vector<std::string> listWords() const {
        std::vector<std::string> out;
        for (int i = 0; i < list_->rowCount(); ++i) out.push_back(list_->wordAt(i));
        return out;
    }

private:
    // Members are destroyed in reverse order: the assistant first, then host_ with its child
    // widgets, then index_ and docs_. So nothing the assistant refers to goes away before the
    // assistant does.
    DocList docs_;
    HintIndex index_;
    QWidget host_;
    CodeEditor* editor_;
    HintList* list_;
    std::unique_ptr<TypingAssistant> assistant_;
};

// The fourth docEntry argument is the function flag: digitalWrite (1) gets "()" when accepted,
// while if and shengyin (0) do not.
DocList arduinoDocs() {
    return {docGroup("数字"), docEntry("数字写", "digitalWrite", 1, 1, "写引脚"), docEntry("如果", "if", 2, 0, "条件"),
            docEntry("声音", "shengyin", 3, 0, "响")};
}

TEST(HintListOnEditor, OpensUnderTheCaretAndHidesInsideAWord) {
    Harness h(arduinoDocs());
    h.setText("x digitalWrite");
    h.assistant().updateHintList();
    ASSERT_TRUE(h.list().isVisible());
    EXPECT_EQ(h.list().objectName(), QStringLiteral("提示列表框"));
    // The list has a fixed size and opens 30 pixels below the caret point, measured in the list
    // parent's coordinates.
    EXPECT_EQ(h.list().size(), QSize(188, 158));
    const QPoint caret = h.editor().viewport()->mapTo(h.list().parentWidget(), h.editor().caretPoint());
    EXPECT_EQ(h.list().pos(), caret + QPoint(0, 30));

    // Hiding the editor hides the list with it, so the list is never left floating over a page
    // that replaced the editor.
    h.editor().hide();  // another page replaces the editor
    EXPECT_FALSE(h.list().isVisible());
}

TEST(HintListOnEditor, StaysInsideTheWindowAtItsBottomAndRightEdges) {
    Harness h(arduinoDocs());
    std::string text;
    for (int line = 0; line < 40; ++line) text += "\n";
    // Forty line breaks and 120 spaces put "digi" at the bottom and far right of the 600x400
    // editor. The list must move above the caret and to the left to fit inside the host.
    text += std::string(120, ' ') + "digi";  // last visible line, far right
    h.setText(text);
    h.editor().ensureCursorVisible();
    h.assistant().updateHintList();
    ASSERT_TRUE(h.list().isVisible());
    const QRect host = h.host().rect();
    EXPECT_TRUE(host.contains(h.list().geometry())) << "list cut off by the window";
    const QPoint caret = h.editor().viewport()->mapTo(&h.host(), h.editor().caretPoint());
    // The list's bottom edge must not pass the caret's y, so it sits wholly above the line being
    // typed.
    EXPECT_LE(h.list().geometry().bottom(), caret.y()) << "list covers the typed line";
}

TEST(HintListOnEditor, CaretPositionsDecideVisibility) {
    Harness h(arduinoDocs());
    // The caret ends after "x digi", with "tal" still following it, so it is inside a word and no
    // list opens.
    h.setText("x digital", "x digi");  // caret inside a word
    h.assistant().updateHintList();
    EXPECT_FALSE(h.list().isVisible());

    h.setText("x digi");
    h.assistant().updateHintList();
    ASSERT_TRUE(h.list().isVisible());
    const QPoint opened = h.list().pos();
    // Typing on while the list is open refreshes its rows but does not move it.
    h.setText("x digit");  // list already open: it stays put
    h.assistant().updateHintList();
    EXPECT_TRUE(h.list().isVisible());
    EXPECT_EQ(h.list().pos(), opened);

    h.setText("x qqq");  // no match
    h.assistant().updateHintList();
    EXPECT_FALSE(h.list().isVisible());

    h.setText("x digi");
    h.assistant().updateHintList();
    // An empty document does not change the list; it stays as the previous refresh left it.
    h.setText("");  // empty document: state kept
    h.assistant().updateHintList();
    EXPECT_TRUE(h.list().isVisible());
}

TEST(HintListOnEditor, TypingDiOffersDigitalWriteAndAcceptingAddsParentheses) {
    Harness h(arduinoDocs());
    h.setText("  ");
    // The uppercase "Di" still matches digitalWrite, so matching ignores ASCII case. After "  "
    // the caret is at 2, and it is at 4 after the two keys.
    QTest::keyClicks(&h.editor(), "Di");
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.list().isVisible(); }, 5000));  // through the editor's update
    EXPECT_EQ(h.listWords(), std::vector<std::string>{"digitalWrite"});
    EXPECT_EQ(h.list().selectedWord(), "digitalWrite");

    // Down is taken by the key handler: focus moves into the list and the caret stays at 4.
    QTest::keyClick(&h.editor(), Qt::Key_Down);
    EXPECT_EQ(h.editor().caretPosition(), 4) << "the caret does not move";
    ASSERT_TRUE(h.list().hasFocus());
    QTest::keyClick(&h.list(), Qt::Key_Space);

    EXPECT_EQ(h.editor().textGbk(), "  digitalWrite()");
    // Accepting replaces "Di" and appends "()": 2 spaces + 12 letters + "(" gives 15, between the
    // parentheses.
    EXPECT_EQ(h.editor().caretPosition(), 15);  // between the parentheses
    EXPECT_TRUE(h.editor().hasFocus());
    // A refresh right after accepting keeps the list closed, so the accepted word does not reopen
    // it.
    h.assistant().updateHintList();
    EXPECT_FALSE(h.list().isVisible());
}

TEST(HintListOnEditor, AcceptingANonFunctionAddsNothingAndEnterLeavesNoLineEnd) {
    Harness h(arduinoDocs());
    // "如" is 2 GBK bytes but 3 UTF-8 bytes. After accepting, "如果" is 6 UTF-8 bytes, so the caret
    // is at the end with nothing appended.
    h.setText("如");
    h.assistant().updateHintList();
    ASSERT_EQ(h.listWords(), std::vector<std::string>{"如果"});
    // Up opens the list for keyboard use just as Down does.
    QTest::keyClick(&h.editor(), Qt::Key_Up);
    ASSERT_TRUE(h.list().hasFocus());
    QTest::keyClick(&h.list(), Qt::Key_Return);
    EXPECT_EQ(h.editor().textGbk(), "如果");
    EXPECT_EQ(h.editor().caretPosition(), 6);
}

TEST(HintListOnEditor, EscapeClosesTheListFromTheEditorOrTheList) {
    Harness h(arduinoDocs());
    // Runs Escape once from the editor and once after Down has moved focus into the list. Both
    // routes must close the list, give focus back to the editor and leave the text untouched.
    for (bool fromList : {false, true}) {
        h.setText("x digi");
        h.assistant().updateHintList();
        ASSERT_TRUE(h.list().isVisible());
        if (fromList) QTest::keyClick(&h.editor(), Qt::Key_Down);
        QWidget* target = fromList ? static_cast<QWidget*>(&h.list()) : &h.editor();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(h.list().isVisible()) << fromList;
        EXPECT_TRUE(h.editor().hasFocus()) << fromList;
        EXPECT_EQ(h.editor().textGbk(), "x digi") << fromList;
    }
}

TEST(HintListOnEditor, DoubleClickOnARowAcceptsIt) {
    Harness h(arduinoDocs());
    h.setText("x sheng");
    h.assistant().updateHintList();
    // "sheng" matches 声音 by its full pinyin and shengyin by its plain prefix.
    ASSERT_EQ(h.listWords(), (std::vector<std::string>{"声音", "shengyin"}));
    const QRect second = h.list().visualRect(h.list().model()->index(1, 0));
    // A real double-click: a click, then the second press reported as a
    // double-click.
    QTest::mouseClick(h.list().viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    // The first click selects the second row. The double-click then accepts it, replacing "sheng"
    // with "shengyin" and handing focus back to the editor.
    QTest::mouseDClick(h.list().viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(h.editor().textGbk(), "x shengyin");
    EXPECT_FALSE(h.list().isVisible());
    EXPECT_TRUE(h.editor().hasFocus());
}

// The accepted word is the start of longer words: the list stays closed
// (it reopened with them, and Up/Down went into it), until the text changes.
TEST(HintListOnEditor, AcceptedRowLeavesTheListClosedUntilTheTextChanges) {
    // 声音大 begins with 声音, so the accepted text still matches a longer word and would offer hints
    // again.
    Harness h({docGroup("声"), docEntry("声音", "sound", 3, 0, "响"), docEntry("声音大", "loud", 3, 0, "很响")});
    h.setText("x sheng");
    h.assistant().updateHintList();
    ASSERT_EQ(h.list().selectedWord(), "声音");
    QTest::keyClick(&h.editor(), Qt::Key_Down);
    ASSERT_TRUE(h.list().hasFocus());
    QTest::keyClick(&h.list(), Qt::Key_Return);
    ASSERT_EQ(h.editor().textGbk(), "x 声音");

    h.assistant().updateHintList();  // the editor's update after the replacement
    EXPECT_FALSE(h.list().isVisible());
    const int caret = h.editor().caretPosition();
    // With the list closed, Up and Down go to the editor's caret. On this single line they leave
    // it where it was.
    QTest::keyClick(&h.editor(), Qt::Key_Up);  // not taken by a list
    EXPECT_FALSE(h.list().hasFocus());
    QTest::keyClick(&h.editor(), Qt::Key_Down);
    EXPECT_EQ(h.editor().caretPosition(), caret);

    // Setting the text again counts as a change, so the closed state set by accepting ends and the
    // list reopens.
    h.setText("x 声音");  // the text changes again: hints come back
    h.assistant().updateHintList();
    EXPECT_TRUE(h.list().isVisible());
}

TEST(HintListOnEditor, OtherKeysInTheListGoBackToTheEditor) {
    struct Case {
        Qt::Key key;
        const char* text;
    };
    // Each key leaves the list and acts in the editor: G is typed, Tab inserts two spaces, and
    // Backspace deletes the "i".
    const Case cases[] = {{Qt::Key_G, "dig"}, {Qt::Key_Tab, "di  "}, {Qt::Key_Backspace, "d"}};
    Harness h(arduinoDocs());
    for (const Case& c : cases) {
        h.setText("di");
        h.assistant().updateHintList();
        QTest::keyClick(&h.editor(), Qt::Key_Down);
        ASSERT_TRUE(h.list().hasFocus());
        // A second Down only moves the selection inside the list; focus stays there.
        QTest::keyClick(&h.list(), Qt::Key_Down);  // Up/Down stay in the list
        ASSERT_TRUE(h.list().hasFocus());
        QTest::keyClick(&h.list(), c.key);
        EXPECT_TRUE(h.editor().hasFocus()) << c.text;
        EXPECT_EQ(h.editor().textGbk(), c.text);
    }
}

TEST(HintListOnEditor, ClosesWhenTheFocusLeavesEditorAndList) {
    Harness h(arduinoDocs());
    // The line edit is a child of host, so the harness deletes it. It gives focus somewhere
    // outside both the editor and the list.
    auto* elsewhere = new QLineEdit(&h.host());  // a search box, say
    elsewhere->show();
    h.setText("x digi");
    h.assistant().updateHintList();
    ASSERT_TRUE(h.list().isVisible());
    QTest::keyClick(&h.editor(), Qt::Key_Down);
    ASSERT_TRUE(h.list().hasFocus());
    // Focus moving from the editor into the list must not close the list.
    EXPECT_TRUE(h.list().isVisible()) << "editor to list keeps it open";
    elsewhere->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(h.list().isVisible()) << "list to elsewhere";

    h.editor().setFocus();
    h.assistant().updateHintList();
    ASSERT_TRUE(h.list().isVisible());
    // Focus leaving the editor directly, without passing through the list, also closes the list.
    elsewhere->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(h.list().isVisible()) << "editor to elsewhere";
}

TEST(HintListOnEditor, NameRowComesBeforeTheEnglishRow) {
    Harness h(arduinoDocs());
    h.setText("sheng");
    h.assistant().updateHintList();
    // The Chinese name row of an entry comes before its English row, and the first row is
    // selected.
    EXPECT_EQ(h.listWords(), (std::vector<std::string>{"声音", "shengyin"}));
    EXPECT_EQ(h.list().currentRowIndex(), 0);
}

TEST(HoverTip, ShowsOnRestAndCancelsOnLeave) {
    Harness h(arduinoDocs());
    h.setText("  如果 x");
    // GBK offset 4 is inside 如果; it becomes UTF-8 offset 5.
    const int inWord = Harness::utf8Position("  如果 x", 4);
    // Emits the dwell signals directly, in place of a real mouse rest, so the test does not depend
    // on timing.
    emit h.editor().SCN_DWELLSTART(inWord, 0, 0);
    EXPECT_TRUE(h.editor().callTipShown());
    // A dwell end at position -1, which is over no text, is ignored and the tip stays.
    emit h.editor().SCN_DWELLEND(-1, 0, 0);  // over no text: ignored
    EXPECT_TRUE(h.editor().callTipShown());
    // A dwell end at a real position hides the tip.
    emit h.editor().SCN_DWELLEND(inWord, 0, 0);
    EXPECT_FALSE(h.editor().callTipShown());

    // Position 1 is one of the leading spaces, so no word is found and no tip is shown.
    emit h.editor().SCN_DWELLSTART(1, 0, 0);  // on spaces: no word, no tip
    EXPECT_FALSE(h.editor().callTipShown());
}

TEST(Pairing, ClosingPartnerFollowsTheCaret) {
    struct Case {
        char typed;
        const char* text;
    };
    // Each opener inserts its partner after the caret, so the caret lands at 2, between "f"+opener
    // and the closer.
    const Case cases[] = {{'(', "f()"}, {'[', "f[]"}, {'"', "f\"\""}, {'\'', "f''"}};
    Harness h({});
    for (const Case& c : cases) {
        h.setText("f");
        QTest::keyClick(&h.editor(), c.typed);
        EXPECT_EQ(h.editor().textGbk(), c.text) << c.typed;
        EXPECT_EQ(h.editor().caretPosition(), 2) << c.typed;
        // A bracket pair is shown lit (the brace-light background).
        const QImage shot = h.editor().viewport()->grab().toImage();
        // Samples one pixel inside the top-left corner of each of the two paired characters
        // against the brace-highlight background. Only round and square brackets are lit; quotes
        // are not.
        const bool lit = shot.pixelColor(h.editor().pointAt(1) + QPoint(1, 1)) == QColor(96, 96, 96) &&
                         shot.pixelColor(h.editor().pointAt(2) + QPoint(1, 1)) == QColor(96, 96, 96);
        EXPECT_EQ(lit, c.typed == '(' || c.typed == '[') << c.typed;
    }
}

TEST(Pairing, TypingTheCloserStepsOverThePairedOne) {
    Harness h({});
    h.setText("");
    // Each typed closer steps over the partner that was inserted for it. So typing the full text
    // gives exactly that text, with no doubled closers.
    QTest::keyClicks(&h.editor(), "f(\"hi\");");
    EXPECT_EQ(h.editor().textGbk(), "f(\"hi\");");
    h.setText("");
    QTest::keyClicks(&h.editor(), "a[1] = 'x';");
    EXPECT_EQ(h.editor().textGbk(), "a[1] = 'x';");
    // A closer with nothing to step over is typed as it is.
    h.setText("g");
    // There is no paired ")" after the caret here, so ")" is inserted normally.
    QTest::keyClick(&h.editor(), ')');
    EXPECT_EQ(h.editor().textGbk(), "g)");
}

// Runs the line-end tests once for Unix line ends and once for Windows line ends.
class LineEnds : public ::testing::TestWithParam<QsciScintilla::EolMode> {};

TEST_P(LineEnds, BraceBuildsAnIndentedBlock) {
    Harness h({});
    h.editor().setEolMode(GetParam());
    const std::string eol = h.editor().lineEndText();
    h.setText("x" + eol + "  if (a) ");
    QTest::keyClick(&h.editor(), '{');
    EXPECT_EQ(h.editor().lineIndentation(2), 5);
    EXPECT_EQ(h.editor().lineIndentation(3), 2);
    EXPECT_EQ(h.editor().currentLine(), 2);
    EXPECT_EQ(h.editor().caretPosition(), h.editor().lineIndentPosition(2));
    EXPECT_EQ(h.editor().textRangeGbk(h.editor().lineIndentPosition(3), h.editor().textLength()), "}");
    // The block's line ends are those of the document's mode; its
    // indentation is spaces, lined up with the space-indented line above.
    const std::string text = h.editor().textGbk();
    EXPECT_EQ(text.find('\t'), std::string::npos) << text;
    // One undo takes the block away, the next the typed "{".
    h.editor().undo();
    EXPECT_EQ(h.editor().textGbk(), "x" + eol + "  if (a) {");
    h.editor().undo();
    EXPECT_EQ(h.editor().textGbk(), "x" + eol + "  if (a) ");
    // Compares the text taken before undoing: it holds "\r" exactly when the document's line end
    // does.
    EXPECT_EQ(text.find('\r') != std::string::npos, eol.find('\r') != std::string::npos);
}

TEST_P(LineEnds, NewLineTakesTheIndentationOfTheLineAbove) {
    Harness h({});
    h.editor().setEolMode(GetParam());
    const std::string eol = h.editor().lineEndText();
    h.setText("    foo");
    QTest::keyClick(&h.editor(), Qt::Key_Return);
    EXPECT_EQ(h.editor().lineIndentation(1), 4);
    EXPECT_EQ(h.editor().caretPosition(), h.editor().lineIndentPosition(1));
    EXPECT_EQ(h.editor().textGbk(), "    foo" + eol + "    ");

    // Empty lines are passed over; a line at column 0 carries nothing.
    h.setText("  foo" + eol + eol);
    QTest::keyClick(&h.editor(), Qt::Key_Return);
    EXPECT_EQ(h.editor().lineIndentation(3), 2);
    h.setText("foo" + eol + "    ");
    h.editor().setCaretPosition(h.editor().textLength() - 4);
    QTest::keyClick(&h.editor(), Qt::Key_Return);
    EXPECT_EQ(h.editor().lineIndentation(2), 4);  // the spaces moved down, kept
}

TEST(LineEndsOfSketches, ConfiguredEditorTypesCrLf) {
    // This test sets no line-end mode itself. The editor's configure call in the harness decides
    // it, and the checks show it types CRLF.
    Harness h({});
    h.setText("  a");
    QTest::keyClick(&h.editor(), Qt::Key_Return);
    QTest::keyClick(&h.editor(), '{');
    EXPECT_EQ(h.editor().lineIndentation(1), 2);
    const std::string text = h.editor().textGbk();
    EXPECT_EQ(text.substr(0, 5), "  a\r\n");
    ASSERT_EQ(h.editor().lineCount(), 4);
    // Starts at 1 so that text[i - 1] is always valid. Every "\n", including those of the block
    // "{" builds, must follow a "\r".
    for (std::size_t i = 1; i < text.size(); ++i) {  // the block's line ends too
        if (text[i] == '\n') {
            EXPECT_EQ(text[i - 1], '\r') << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HintEditor, LineEnds, ::testing::Values(QsciScintilla::EolUnix, QsciScintilla::EolWindows));

TEST(SetLineIndentation, SelectionStaysOnTheSameText) {
    Harness h({});
    h.setText("a\n  foo bar");
    const int fooStart = h.editor().lineIndentPosition(1);
    h.editor().selectRange(fooStart, fooStart + 3);
    // Indentation grows from 2 to 6 columns and then shrinks to 0. In both cases the selection
    // moves with the text and still covers exactly "foo".
    h.editor().setLineIndentation(1, 6);
    EXPECT_EQ(h.editor().textRangeGbk(h.editor().selectionStartPosition(), h.editor().selectionEndPosition()), "foo");
    h.editor().setLineIndentation(1, 0);
    EXPECT_EQ(h.editor().textRangeGbk(h.editor().selectionStartPosition(), h.editor().selectionEndPosition()), "foo");
}

}  // namespace
