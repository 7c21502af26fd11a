#pragma once
// FindReplaceDialog: the find and replace window of the editor (Ctrl+F,
// Ctrl+H, F3 / Shift+F3). It stays open beside the editor (not modal) and
// searches whatever document the one editor shows.
//
// What it found or did is said in its status line: "找不到“…”", the wrap to
// the other end of the document, "已替换 N 处". Replace-all is one undo step.
// The search itself is CodeEditor's (findNext, replaceSelectedMatch,
// replaceAll); this class only holds the texts and options. GUI thread only.
#include "editor/CodeEditor.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(CodeEditor& editor, QWidget* parent);

    // Opens for finding (title 查找) or for replacing (替换, with the
    // replacement row and buttons); a selection within one line becomes the
    // text to find.
    void showFind();
    void showReplace();
    // F3 / Shift+F3: the last search again, downwards or upwards; with no
    // text to find yet it opens for finding instead. What a failed search
    // says is shown in the status line (the window opens to show it).
    void findAgain(bool upwards);

    // The buttons' actions.
    CodeEditor::FindResult findNext();
    bool replaceOne();
    int replaceEverything();

    QString statusText() const;
    QLineEdit* findEdit() const { return find_; }
    QLineEdit* replaceEdit() const { return replace_; }

private:
    void open(bool replacing);
    CodeEditor::FindOptions options(bool upwards) const;
    CodeEditor::FindResult search(bool upwards);
    void say(const QString& text);

    CodeEditor& editor_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QLabel* replaceLabel_ = nullptr;
    QCheckBox* matchCase_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* upwards_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QPushButton* replaceButton_ = nullptr;
    QPushButton* replaceAllButton_ = nullptr;
    QLabel* status_ = nullptr;
};
