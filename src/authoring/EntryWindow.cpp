/*
 * Collects one documentation entry for the group given at construction and submits it. submitEntry
 * converts the fields to GBK and lets OwnDocs::entry_refusal reject them locally, then sends
 * add_entry through runner_. On a "100" answer it emits entryAdded and closes.
 */
#include "authoring/EntryWindow.h"

#include "authoring/AuthoringTexts.h"
#include "authoring/OwnDocs.h"
#include "editor/OnlineContext.h"
#include "editor/QtGbk.h"
#include "editor/ServiceCallRunner.h"
#include "net/ServiceRequests.h"
#include "net/UserSession.h"
#include "platform/PlatformUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace T = AuthoringTexts;

EntryWindow::EntryWindow(OnlineContext& context, int groupId, QWidget* parent)
    : QDialog(parent), context_(context), groupId_(groupId) {
    setWindowTitle(QtGbk::toQ(T::entryTitle));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    chinese_ = new QLineEdit;
    chinese_->setObjectName(QStringLiteral("entry_cn"));
    chinese_->setPlaceholderText(QtGbk::toQ(T::chinesePlaceholder));
    english_ = new QLineEdit;
    english_->setObjectName(QStringLiteral("entry_en"));
    english_->setPlaceholderText(QtGbk::toQ(T::englishPlaceholder));
    content_ = new QPlainTextEdit;
    content_->setObjectName(QStringLiteral("entry_content"));
    content_->setPlaceholderText(QtGbk::toQ(T::contentPlaceholder));
    type_ = new QComboBox;
    type_->setObjectName(QStringLiteral("entry_type"));
    for (const char* type : T::highlightTypes) type_->addItem(QtGbk::toQ(type));
    // Index -1 shows no choice, so entry_refusal refuses the entry until one of the three types is
    // picked.
    type_->setCurrentIndex(-1);
    function_ = new QCheckBox(QtGbk::toQ(T::isFunction));
    function_->setObjectName(QStringLiteral("entry_is_function"));
    auto* submit = new QPushButton(QtGbk::toQ(T::submit));
    submit->setObjectName(QStringLiteral("entry_submit"));

    auto* form = new QFormLayout(this);
    form->addRow(QtGbk::toQ(T::chineseLabel), chinese_);
    form->addRow(QtGbk::toQ(T::englishLabel), english_);
    form->addRow(QtGbk::toQ(T::contentLabel), content_);
    form->addRow(QtGbk::toQ(T::typeLabel), type_);
    form->addRow(QString(), function_);
    form->addRow(QString(), submit);
    resize(420, 330);

    runner_ = new ServiceCallRunner(context_, this);
    connect(submit, &QPushButton::clicked, this, &EntryWindow::submitEntry);
}

void EntryWindow::submitEntry() {
    // Placeholders are not part of text(), so an untouched field reads as empty and is refused.
    const std::string cn = QtGbk::fromQ(chinese_->text());
    const std::string en = QtGbk::fromQ(english_->text());
    const std::string content = QtGbk::fromQ(content_->toPlainText());
    const int type = type_->currentIndex();
    const std::string refusal = OwnDocs::entry_refusal(cn, en, content, type);
    if (!refusal.empty()) {
        context_.ui.messageBox(refusal, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    const ServiceRequest request = ServiceRequests::add_entry(context_.session.token(), cn, en, content,
                                                              function_->isChecked(), type + 1, groupId_);
    runner_->call(request, [this](const ServiceAnswer& answer) {
        if (answer.code != "100") return;
        // The id comes from the answer's "data" through id_of, so it is 0 when that text is not a
        // positive integer. The name is the QString still in the field.
        emit entryAdded(OwnDocs::id_of(answer.doc.get_text("data")), chinese_->text());
        // Closing also deletes the window (WA_DeleteOnClose); on any other answer the window stays
        // open with its contents.
        close();
    });
}
