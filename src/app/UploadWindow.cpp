/*
 * Collects a title, a description and a public flag for the editor's sketch and sends them to the
 * code service. The upload button runs upload, which first asks AccountForms for a refusal and
 * sends nothing if one comes back. Otherwise the request goes through a ServiceCallRunner tied to
 * this window and its status label. When the answer arrives, the window closes, shows the answer's
 * message, and then runs the openLibrary call given at construction.
 */
#include "app/UploadWindow.h"

#include "app/AccountForms.h"
#include "app/AccountTexts.h"
#include "editor/OnlineContext.h"
#include "editor/QtGbk.h"
#include "editor/ServiceCallRunner.h"
#include "net/ServiceRequests.h"
#include "net/UserSession.h"
#include "platform/PlatformUi.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace T = AccountTexts;

UploadWindow::UploadWindow(OnlineContext& context, std::function<std::string()> sketchText,
                           std::function<void()> openLibrary, QWidget* parent)
    : QDialog(parent), context_(context), sketchText_(std::move(sketchText)), openLibrary_(std::move(openLibrary)) {
    setWindowTitle(QtGbk::toQ(T::uploadTitle));
    setWindowModality(Qt::ApplicationModal);
    // The window deletes itself when closed, which is why the answer callback in upload copies
    // what it needs before it calls close.
    setAttribute(Qt::WA_DeleteOnClose);

    title_ = new QLineEdit;
    title_->setObjectName(QStringLiteral("share_title"));
    describe_ = new QPlainTextEdit;
    describe_->setObjectName(QStringLiteral("share_content"));
    public_ = new QCheckBox(QtGbk::toQ(T::makePublic));
    public_->setObjectName(QStringLiteral("share_public"));
    // The label is styled as a link but opens no address; its clicks are handled in eventFilter.
    help_ = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(QtGbk::toQ(T::help).toHtmlEscaped()));
    help_->setObjectName(QStringLiteral("share_help"));
    help_->setCursor(Qt::PointingHandCursor);
    help_->installEventFilter(this);
    auto* uploadButton = new QPushButton(QtGbk::toQ(T::uploadButton));
    uploadButton->setObjectName(QStringLiteral("share_upload"));
    status_ = new QLabel(QtGbk::toQ(T::waitingToUpload));
    status_->setObjectName(QStringLiteral("share_status"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QtGbk::toQ(T::shareTitleLabel)));
    layout->addWidget(title_);
    layout->addWidget(new QLabel(QtGbk::toQ(T::shareContentLabel)));
    layout->addWidget(describe_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(public_);
    row->addWidget(help_);
    row->addStretch(1);
    row->addWidget(uploadButton);
    layout->addLayout(row);
    layout->addWidget(status_);
    resize(360, 300);

    runner_ = new ServiceCallRunner(context_, this, status_);
    connect(uploadButton, &QPushButton::clicked, this, &UploadWindow::upload);
}

bool UploadWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the release; all other events go on to QDialog.
    if (watched == help_ && event->type() == QEvent::MouseButtonRelease) {
        showHelp();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void UploadWindow::showHelp() { context_.ui.messageBox(T::helpText, T::helpCaption, PlatformUi::Icon::Information); }

void UploadWindow::upload() {
    const std::string title = QtGbk::fromQ(title_->text());
    // Without a sketch getter the text is empty, and AccountForms decides whether that is refused.
    const std::string sketch = sketchText_ ? sketchText_() : std::string();
    const std::string refusal = AccountForms::upload_refusal(title, sketch);
    if (!refusal.empty()) {
        context_.ui.messageBox(refusal, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    const ServiceRequest request = ServiceRequests::upload_code(
        context_.session.token(), sketch, title, QtGbk::fromQ(describe_->toPlainText()), public_->isChecked());
    runner_->call(request, [this](const ServiceAnswer& answer) {
        // This window is gone once closed: what comes after must not need it.
        PlatformUi& ui = context_.ui;
        const std::function<void()> openLibrary = openLibrary_;
        close();
        ui.messageBox(answer.msg);
        if (openLibrary) openLibrary();
    });
}
