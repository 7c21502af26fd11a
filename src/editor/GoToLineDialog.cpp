/*
 * Runs the modal go-to-line window: start() fills the label, range and starting value from the
 * editor each time it opens, and accepting moves the editor to the chosen line and hands it back
 * the keyboard focus. Cancelling leaves the editor as it was.
 */
#include "editor/GoToLineDialog.h"

#include "editor/CodeEditor.h"
#include "editor/EditorTexts.h"
#include "editor/QtUtf8.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

GoToLineDialog::GoToLineDialog(CodeEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("转到行"));
    setWindowTitle(QtUtf8::toQ(EditorTexts::goToLineTitle));
    // Window modality blocks only the window the dialog belongs to, not the whole program.
    setWindowModality(Qt::WindowModal);
    label_ = new QLabel(this);
    line_ = new QSpinBox(this);
    line_->setObjectName(QStringLiteral("行号"));
    label_->setBuddy(line_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QtUtf8::toQ(EditorTexts::okButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(QtUtf8::toQ(EditorTexts::cancelButton));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(line_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The spin box range keeps the value within 1 to the line count, so goToLine gets a 1-based
    // line that exists.
    connect(this, &QDialog::accepted, this, [this] {
        editor_.goToLine(line_->value());
        editor_.setFocus();
    });
}

void GoToLineDialog::start() {
    const int lines = editor_.lineCount();
    label_->setText(QtUtf8::toQ(EditorTexts::goToLineLabel).arg(lines));
    line_->setRange(1, lines);
    // The +1 turns the caret's line into the 1-based count of the range: a caret on the first line
    // shows 1.
    line_->setValue(editor_.currentLine() + 1);
    line_->selectAll();
    open();
    // QDialog::open returns at once, so the focus is set after the window is up.
    line_->setFocus();
}
