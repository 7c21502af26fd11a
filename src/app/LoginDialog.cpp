/*
 * Builds the two-tab login dialog and runs its two requests. Each button first checks its fields
 * with AccountForms; a non-empty refusal is shown as a warning and nothing is sent. Otherwise the
 * request goes through that page's own ServiceCallRunner, tied to the page's status label, and the
 * callback given to call handles the answer: login stores the token through the session, closes
 * the dialog and opens the pending window; register moves the user name and password to the login
 * page.
 */
#include "app/LoginDialog.h"

#include "app/AccountForms.h"
#include "app/AccountTexts.h"
#include "editor/OnlineContext.h"
#include "editor/QtGbk.h"
#include "editor/ServiceCallRunner.h"
#include "net/ServiceRequests.h"
#include "net/ServiceTexts.h"
#include "net/UserSession.h"
#include "platform/PlatformUi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace T = AccountTexts;

namespace {

// Created without a parent; the form layout takes them over when they are added as rows.
QLineEdit* namedEdit(const char* name, bool password) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (password) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLabel* statusLabel(const char* name) {
    // Each status label starts with the waiting text.
    auto* label = new QLabel(QtGbk::toQ(T::waitingToRequest));
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

LoginDialog::LoginDialog(OnlineContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowTitle(QtGbk::toQ(T::loginTitle));
    // Application-modal, so every other window of the program is blocked while it is open.
    setWindowModality(Qt::ApplicationModal);
    // Deleted once closed, so nothing may touch the dialog's members after close().
    setAttribute(Qt::WA_DeleteOnClose);
    tabs_ = new QTabWidget(this);

    auto* loginPage = new QWidget;
    auto* loginForm = new QFormLayout(loginPage);
    loginUser_ = namedEdit("login_username", false);
    loginPassword_ = namedEdit("login_password", true);
    remember_ = new QCheckBox(QtGbk::toQ(T::rememberPassword));
    remember_->setObjectName(QStringLiteral("login_remember"));
    remember_->setChecked(true);
    auto* loginButton = new QPushButton(QtGbk::toQ(T::loginButton));
    loginButton->setObjectName(QStringLiteral("login_button"));
    // As the default button it is pressed by Enter in the login page's fields.
    loginButton->setDefault(true);
    loginStatus_ = statusLabel("login_status");
    loginForm->addRow(QtGbk::toQ(T::userNameLabel), loginUser_);
    loginForm->addRow(QtGbk::toQ(T::passwordLabel), loginPassword_);
    loginForm->addRow(QString(), remember_);
    loginForm->addRow(QString(), loginButton);
    loginForm->addRow(QString(), loginStatus_);
    tabs_->addTab(loginPage, QtGbk::toQ(T::loginPage));

    auto* registerPage = new QWidget;
    auto* registerForm = new QFormLayout(registerPage);
    regUser_ = namedEdit("reg_username", false);
    regPassword_ = namedEdit("reg_password", true);
    regPassword2_ = namedEdit("reg_password2", true);
    auto* registerButton = new QPushButton(QtGbk::toQ(T::registerButton));
    registerButton->setObjectName(QStringLiteral("reg_button"));
    regStatus_ = statusLabel("reg_status");
    registerForm->addRow(QtGbk::toQ(T::userNameLabel), regUser_);
    registerForm->addRow(QtGbk::toQ(T::registerPasswordLabel), regPassword_);
    registerForm->addRow(QtGbk::toQ(T::registerPassword2Label), regPassword2_);
    registerForm->addRow(QString(), registerButton);
    registerForm->addRow(QString(), regStatus_);
    tabs_->addTab(registerPage, QtGbk::toQ(T::registerPage));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    resize(340, 230);

    // One runner per page, so each call reports in its own page's status label.
    loginRunner_ = new ServiceCallRunner(context_, this, loginStatus_);
    registerRunner_ = new ServiceCallRunner(context_, this, regStatus_);
    connect(loginButton, &QPushButton::clicked, this, &LoginDialog::logIn);
    connect(registerButton, &QPushButton::clicked, this, &LoginDialog::registerUser);

    // The fields start from the login kept by the session.
    const UserSession::StoredLogin stored = context_.session.stored_login();
    loginUser_->setText(QtGbk::toQ(stored.user_name));
    loginPassword_->setText(QtGbk::toQ(stored.password));
}

void LoginDialog::logIn() {
    const std::string user = QtGbk::fromQ(loginUser_->text());
    const std::string password = QtGbk::fromQ(loginPassword_->text());
    const std::string refusal = AccountForms::login_refusal(user, password);
    if (!refusal.empty()) {
        context_.ui.messageBox(refusal, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    // Read when the request is sent, so toggling the box while it runs does not change this login.
    const bool remember = remember_->isChecked();
    loginRunner_->call(ServiceRequests::log_in(user, password),
                       [this, user, password, remember](const ServiceAnswer& answer) {
                           // When the session refuses the answer's token, a server data error is
                           // shown and the dialog stays open.
                           if (!context_.session.accept_login(user, answer.doc.get_text("token"), remember, password)) {
                               context_.ui.messageBox(ServiceTexts::serverDataError, ServiceTexts::serverErrorCaption,
                                                      PlatformUi::Icon::Warning);
                               return;
                           }
                           OnlineContext& context = context_;  // this window is gone once closed
                           context.ui.messageBox(answer.msg);
                           close();
                           context.session.open_pending_window();
                       });
}

void LoginDialog::registerUser() {
    const std::string user = QtGbk::fromQ(regUser_->text());
    const std::string password = QtGbk::fromQ(regPassword_->text());
    // The refusal check also gets the repeated password.
    const std::string refusal = AccountForms::register_refusal(user, password, QtGbk::fromQ(regPassword2_->text()));
    if (!refusal.empty()) {
        context_.ui.messageBox(refusal, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return;
    }
    registerRunner_->call(ServiceRequests::register_user(user, password),
                          [this, user, password](const ServiceAnswer& answer) {
                              context_.ui.messageBox(answer.msg);
                              // Switches to the login tab, index 0, and fills it with what was
                              // just registered; the repeated password is not carried over.
                              tabs_->setCurrentIndex(0);
                              loginUser_->setText(QtGbk::toQ(user));
                              loginPassword_->setText(QtGbk::toQ(password));
                          });
}
