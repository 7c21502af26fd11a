// The real QScintilla editor under the offscreen platform.
#include "QtTestEnvironment.h"
#include "editor/CodeEditor.h"
#include "editor/EditorStyleTable.h"
#include "platform/TextCodec.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte position of `word` in the editor's UTF-8 copy of the GBK `text`.
int positionOf(const std::string& text, const std::string& word) {
    const std::size_t at = text.find(word);
    EXPECT_NE(at, std::string::npos) << "fixture text lacks a word";
    return int(gbk_to_utf8(text.substr(0, at)).size());
}

CodeEditor::KeywordLists sampleLists() {
    return {{{"void int", "函数 整数"}, {"setup delay", "设置 延时"}, {"Serial", "串口"}}};
}

}  // namespace

TEST(CodeEditor, EnglishAndChineseKeywordsOfEachClassLookTheSame) {
    CodeEditor editor;
    editor.configure(sampleLists());
    const std::string text = "void 函数 (setup 设置) Serial.串口 函数体 other";
    editor.setTextGbk(text);

    struct Row {
        const char* english;
        const char* chinese;
        int classStyle;
    } rows[] = {
        {"void", "函数", EditorStyle::Word},
        {"setup", "设置", EditorStyle::Word2},
        {"Serial", "串口", EditorStyle::GlobalClass},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(editor.styleAt(positionOf(text, row.english)), row.classStyle) << row.english;
        const int chineseStyle = editor.styleAt(positionOf(text, row.chinese));
        EXPECT_NE(chineseStyle, EditorStyle::Identifier) << row.chinese;
        EXPECT_EQ(editor.styleLook(chineseStyle), editor.styleLook(row.classStyle)) << row.chinese;
    }
    // A table word inside a longer Chinese word is no keyword, nor is a plain identifier.
    EXPECT_EQ(editor.styleAt(positionOf(text, "函数体")), EditorStyle::Identifier);
    EXPECT_EQ(editor.styleAt(positionOf(text, "other")), EditorStyle::Identifier);

    // Code no table row covers (an inactive #if 0 branch, a raw string) stays dark.
    const std::string other = "#if 0\nint 函数;\n#endif\nR\"(raw)\"";
    editor.setTextGbk(other);
    for (const char* word : {"int", "函数", "raw"})
        EXPECT_EQ(editor.styleLook(editor.styleAt(positionOf(other, word))).back, EditorStyle::paper.colour()) << word;

    const auto word = editor.styleLook(EditorStyle::Word);
    EXPECT_EQ(word.fore, (EditorStyle::Rgb{255, 255, 0}).colour());
    EXPECT_EQ(word.back, EditorStyle::paper.colour());
    EXPECT_EQ(word.font, "Ubuntu Mono");
    EXPECT_EQ(word.size, 12);
}

TEST(CodeEditor, ReconfiguringTakesTheNewListsAndEmptiesUndo) {
    CodeEditor editor;
    editor.configure(sampleLists());
    const std::string text = "回路 loop";
    editor.setTextGbk(text);
    EXPECT_EQ(editor.styleAt(0), EditorStyle::Identifier);
    EXPECT_TRUE(editor.canUndoNow());

    CodeEditor::KeywordLists lists = sampleLists();
    lists[1] = {"loop", "回路"};
    editor.configure(lists);
    EXPECT_FALSE(editor.canUndoNow());
    EXPECT_EQ(editor.styleLook(editor.styleAt(0)), editor.styleLook(EditorStyle::Word2));
    EXPECT_EQ(editor.styleAt(positionOf(text, "loop")), EditorStyle::Word2);
}

TEST(CodeEditor, ReplaceAllIsTwoUndoStepsWithTheCaretAtTheEnd) {
    CodeEditor editor;
    editor.configure({});
    editor.setTextGbk("函数 设置() {}");
    editor.emptyUndoHistory();
    editor.replaceAllUndoable("void setup() {}");
    EXPECT_EQ(editor.textGbk(), "void setup() {}");
    EXPECT_EQ(editor.caretPosition(), editor.textLength());
    editor.undo();
    EXPECT_EQ(editor.textGbk(), "");
    editor.undo();
    EXPECT_EQ(editor.textGbk(), "函数 设置() {}");
    EXPECT_FALSE(editor.canUndoNow());
}

TEST(CodeEditor, DocumentsKeepTheirTextAndHistoryAcrossSwitches) {
    CodeEditor editor;
    CodeEditor::Document a = editor.createDocument();
    CodeEditor::Document b = editor.createDocument();
    editor.showDocument(a);
    editor.configure({});
    editor.setTextGbk("甲");
    editor.showDocument(b);
    editor.configure({});
    editor.setTextGbk("乙");
    editor.emptyUndoHistory();

    editor.showDocument(a);
    EXPECT_EQ(editor.textGbk(), "甲");
    EXPECT_TRUE(editor.canUndoNow()) << "switching alone keeps the history";
    editor.showDocument(b);
    EXPECT_EQ(editor.textGbk(), "乙");
    EXPECT_FALSE(editor.canUndoNow());

    editor.showDocument(editor.idleDocument());
    editor.releaseDocument(a);
    editor.releaseDocument(b);
    EXPECT_EQ(editor.textGbk(), "");
}

namespace {

// The background drawn behind the character at `position` (just inside the
// top-left corner of its cell, clear of the glyph).
QColor backgroundAt(CodeEditor& editor, int position) {
    const QImage shot = editor.viewport()->grab().toImage();
    return shot.pixelColor(editor.pointAt(position) + QPoint(1, 1));
}

}  // namespace

TEST(CodeEditor, BracesNextToTheCaretAreHighlightedAndAnEditDropsTheHighlight) {
    const QColor light(96, 96, 96), bad(255, 0, 0);
    CodeEditor editor;
    editor.resize(400, 200);
    editor.show();
    editor.configure({});
    editor.setTextGbk("f(x) g\n(");
    editor.setCaretPosition(2);  // after "("
    editor.updateBraceHighlight();
    EXPECT_EQ(backgroundAt(editor, 1), light);
    EXPECT_EQ(backgroundAt(editor, 3), light);
    EXPECT_NE(backgroundAt(editor, 0), light);
    editor.setCaretPosition(7);  // before the lone "("
    editor.updateBraceHighlight();
    EXPECT_EQ(backgroundAt(editor, 7), bad);
    EXPECT_NE(backgroundAt(editor, 1), light);

    // Typed between the pair: the lit positions would now hold "1" and ")".
    editor.setCaretPosition(2);
    editor.updateBraceHighlight();
    editor.insertAtCaret("1");
    for (int position : {1, 2, 3, 4}) EXPECT_NE(backgroundAt(editor, position), light) << position;

    // A whole new text (translation, tab reset) has no brace at the old
    // places: nothing stays lit, in particular not its first character.
    editor.setCaretPosition(2);
    editor.updateBraceHighlight();
    editor.replaceAllUndoable("void x\n(");
    for (int position : {0, 1, 3, 7}) EXPECT_NE(backgroundAt(editor, position), light) << position;
    editor.setCaretPosition(7);
    editor.updateBraceHighlight();
    editor.setTextGbk("(abc)");
    EXPECT_NE(backgroundAt(editor, 0), bad);

    editor.setCaretPosition(1);
    editor.updateBraceHighlight();
    editor.setCaretPosition(3);
    editor.updateBraceHighlight();  // no brace next to the caret
    EXPECT_NE(backgroundAt(editor, 0), light);
    EXPECT_NE(backgroundAt(editor, 4), light);
}
