#pragma once
// GoToLineDialog: Ctrl+G. Asks for a line number between 1 and the line
// count of the document shown (the current line offered) and moves the
// caret to the start of that line. Window-modal, opened without blocking:
// start() returns at once, 确定 moves the caret, 取消 leaves it. GUI thread.
#include <QDialog>

class CodeEditor;
class QLabel;
class QSpinBox;

class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    GoToLineDialog(CodeEditor& editor, QWidget* parent);
    void start();
    QSpinBox* lineBox() const { return line_; }

private:
    CodeEditor& editor_;
    QLabel* label_ = nullptr;
    QSpinBox* line_ = nullptr;
};
