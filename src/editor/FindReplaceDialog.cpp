/*
 * Builds the non-modal find and replace window and turns its buttons into calls on CodeEditor's
 * findNext, replaceSelectedMatch and replaceAll. Every action reads the find and replace fields
 * and the check boxes at the moment it runs, through options(), so no search state is kept here
 * between calls. The status line is the only feedback: search() and the two replace actions fill
 * it, and editing the find text clears it. One window serves both modes; open() only shows or
 * hides the replacement row and its buttons.
 */
#include "editor/FindReplaceDialog.h"

#include "editor/EditorTexts.h"
#include "editor/QtUtf8.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace T = EditorTexts;

namespace {

// Turns a UTF-8 literal from EditorTexts into the QString the widgets take.
QString q(Utf8Literal text) { return QtUtf8::toQ(text); }

}  // namespace

FindReplaceDialog::FindReplaceDialog(CodeEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("查找替换"));
    setModal(false);
    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("查找内容"));
    replace_ = new QLineEdit(this);
    replace_->setObjectName(QStringLiteral("替换为"));
    auto* findLabel = new QLabel(q(T::findLabel), this);
    findLabel->setBuddy(find_);
    replaceLabel_ = new QLabel(q(T::replaceLabel), this);
    replaceLabel_->setBuddy(replace_);
    matchCase_ = new QCheckBox(q(T::matchCase), this);
    wholeWord_ = new QCheckBox(q(T::wholeWord), this);
    upwards_ = new QCheckBox(q(T::searchUp), this);
    wrap_ = new QCheckBox(q(T::wrapAround), this);
    // Wrapping starts on, so a search from the middle of a document finds matches above the caret
    // too.
    wrap_->setChecked(true);
    findButton_ = new QPushButton(q(T::findNextButton), this);
    findButton_->setDefault(true);
    replaceButton_ = new QPushButton(q(T::replaceButton), this);
    replaceAllButton_ = new QPushButton(q(T::replaceAllButton), this);
    auto* closeButton = new QPushButton(q(T::closeButton), this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("查找状态"));
    // The status label starts as wide as the wrap notice, so showing that message does not have to
    // widen it later.
    status_->setMinimumWidth(fontMetrics().horizontalAdvance(q(T::wrapped)));

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(find_, 0, 1);
    fields->addWidget(replaceLabel_, 1, 0);
    fields->addWidget(replace_, 1, 1);
    auto* optionsBox = new QGridLayout;
    optionsBox->addWidget(matchCase_, 0, 0);
    optionsBox->addWidget(wholeWord_, 1, 0);
    optionsBox->addWidget(upwards_, 0, 1);
    optionsBox->addWidget(wrap_, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(optionsBox);
    left->addWidget(status_);
    left->addStretch(1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {findButton_, replaceButton_, replaceAllButton_, closeButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(buttons);
    find_->setMinimumWidth(260);

    connect(findButton_, &QPushButton::clicked, this, [this] { findNext(); });
    connect(replaceButton_, &QPushButton::clicked, this, [this] { replaceOne(); });
    connect(replaceAllButton_, &QPushButton::clicked, this, [this] { replaceEverything(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Clearing on every edit keeps an old "not found" from standing beside a different search
    // text.
    connect(find_, &QLineEdit::textChanged, this, [this] { status_->clear(); });
}

void FindReplaceDialog::showFind() { open(false); }
void FindReplaceDialog::showReplace() { open(true); }

void FindReplaceDialog::open(bool replacing) {
    setWindowTitle(q(replacing ? T::replaceTitle : T::findTitle));
    // Only visibility changes between the modes, so the replacement text typed earlier survives a
    // switch to finding and back.
    for (QWidget* w : {static_cast<QWidget*>(replaceLabel_), static_cast<QWidget*>(replace_),
                       static_cast<QWidget*>(replaceButton_), static_cast<QWidget*>(replaceAllButton_)})
        w->setVisible(replacing);
    const QString selected = editor_.selectedText();
    // A selection spanning lines would not fit the one-line field; then, or with no selection, the
    // previous search text stays.
    if (!selected.isEmpty() && !selected.contains(QLatin1Char('\n')) && !selected.contains(QLatin1Char('\r')))
        find_->setText(selected);
    status_->clear();
    // Resizes after hiding or showing the replacement row, so the find mode does not keep the
    // taller layout.
    adjustSize();
    show();
    raise();
    activateWindow();
    find_->setFocus();
    // Selecting the whole field lets typing replace the old search text at once.
    find_->selectAll();
}

// The direction comes from the caller rather than the box, because F3 and Shift+F3 set it
// themselves.
CodeEditor::FindOptions FindReplaceDialog::options(bool upwards) const {
    CodeEditor::FindOptions o;
    o.matchCase = matchCase_->isChecked();
    o.wholeWord = wholeWord_->isChecked();
    o.backwards = upwards;
    o.wrap = wrap_->isChecked();
    return o;
}

void FindReplaceDialog::say(const QString& text) { status_->setText(text); }

CodeEditor::FindResult FindReplaceDialog::search(bool upwards) {
    // An empty search text is answered here without asking the editor, and counts as NotFound for
    // the caller.
    if (find_->text().isEmpty()) {
        say(q(T::nothingToFind));
        return CodeEditor::FindResult::NotFound;
    }
    const auto result = editor_.findNext(find_->text(), options(upwards));
    switch (result) {
    case CodeEditor::FindResult::NotFound: say(q(T::notFound).arg(find_->text())); break;
    case CodeEditor::FindResult::FoundAfterWrap: say(q(T::wrapped)); break;
    case CodeEditor::FindResult::Found: status_->clear(); break;
    }
    return result;
}

CodeEditor::FindResult FindReplaceDialog::findNext() { return search(upwards_->isChecked()); }

void FindReplaceDialog::findAgain(bool upwards) {
    if (find_->text().isEmpty()) {
        showFind();
        return;
    }
    // F3 searches downwards and Shift+F3 upwards, whatever the box says.
    if (search(upwards) == CodeEditor::FindResult::NotFound && !isVisible()) {
        // Only a failed search opens a hidden window, so its message can be seen; a find or a wrap
        // leaves the window hidden.
        show();
        raise();
    }
}

bool FindReplaceDialog::replaceOne() {
    if (find_->text().isEmpty()) {
        say(q(T::nothingToFind));
        return false;
    }
    const bool replaced = editor_.replaceSelectedMatch(find_->text(), replace_->text(), options(upwards_->isChecked()));
    // The editor has selected the next match, or found none.
    if (!editor_.hasSelection())
        say(q(T::notFound).arg(find_->text()));
    else
        status_->clear();
    return replaced;
}

int FindReplaceDialog::replaceEverything() {
    if (find_->text().isEmpty()) {
        say(q(T::nothingToFind));
        return 0;
    }
    // Replace-all ignores the upward box: it always passes a downward search, and a count of 0 is
    // reported as not found.
    const int count = editor_.replaceAll(find_->text(), replace_->text(), options(false));
    say(count > 0 ? q(T::replacedCount).arg(count) : q(T::notFound).arg(find_->text()));
    return count;
}

QString FindReplaceDialog::statusText() const { return status_->text(); }
