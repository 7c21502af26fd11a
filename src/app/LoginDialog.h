#pragma once
// The login window "用户登录": a tab control with the pages "登录" (user
// name, password, 记住密码, login button, status) and "注册" (user name, the
// password twice, register button, status). Controls keep the names
// login_username, login_password, reg_username, reg_password, reg_password2.
//
// Starts with the user name and remembered password of user.ini. A login
// answered with a token stores it (UserSession::accept_login), shows the
// answer's msg, closes the window and opens the window the login gate left
// waiting; an answer without a usable token is reported and stores nothing.
// A successful register switches to the login page with both fields filled.
// Calls go through ServiceCallRunner. Modal; deletes itself when closed.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class ServiceCallRunner;
struct OnlineContext;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(OnlineContext& context, QWidget* parent);

    void logIn();
    void registerUser();

private:
    OnlineContext& context_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* loginUser_ = nullptr;
    QLineEdit* loginPassword_ = nullptr;
    QCheckBox* remember_ = nullptr;
    QLabel* loginStatus_ = nullptr;
    QLineEdit* regUser_ = nullptr;
    QLineEdit* regPassword_ = nullptr;
    QLineEdit* regPassword2_ = nullptr;
    QLabel* regStatus_ = nullptr;
    ServiceCallRunner* loginRunner_ = nullptr;
    ServiceCallRunner* registerRunner_ = nullptr;
};
