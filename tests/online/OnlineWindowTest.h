/*
 * Before each test a temporary run directory gets a documentation database with one group and one
 * entry, and the real MainWindow is built on it with FakePlatformUi and a LiveService host, then
 * shown and started. Setup waits for its two startup tabs and clears the recorded UI calls. Free
 * helpers find visible top-level windows by type and reach widgets by object name. The fixture
 * adds readers for user.ini and the recorded message texts, plus register, log-in and upload steps
 * driven through the real windows. Every wait polls for at most 15 seconds, so a stuck window
 * fails the test instead of hanging it.
 */
#pragma once
// The real main window (offscreen) against the real zav-service on
// 127.0.0.1, with helpers to find and drive the online windows: a user is
// registered and logged in through the login window. Waits are on
// conditions with a deadline.
#include "FakePlatformUi.h"
#include "LibDbFixture.h"
#include "LiveService.h"
#include "TempDir.h"
#include "app/CodeLibraryWindow.h"
#include "app/LoginDialog.h"
#include "app/MainWindow.h"
#include "app/OnlineWindows.h"
#include "app/UploadWindow.h"
#include "editor/CodeEditor.h"
#include "editor/EditorTabs.h"
#include "editor/QtGbk.h"
#include "editor/QtUtf8.h"
#include "editor/ServiceCallRunner.h"
#include "net/PasswordScramble.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace onlinetest {

inline const std::string officialSite = "http://www.zav-editor.cn";

// The visible top-level window of type W, or null.
template <typename W>
W* shown() {
    // topLevelWidgets also holds hidden windows, so the visibility check skips closed windows not
    // yet deleted; with several visible, the first one listed wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<W*>(w); typed && typed->isVisible()) return typed;
    return nullptr;
}

template <typename W>
W* waitShown() {
    // The predicate stores the match as it polls; on timeout the result stays null, which is why
    // the boolean from qWaitFor is dropped and callers assert on the pointer.
    W* found = nullptr;
    (void)QTest::qWaitFor([&] { return (found = shown<W>()) != nullptr; }, 15000);
    return found;
}

template <typename W>
bool waitGone() {
    // True once no visible W remains.
    return QTest::qWaitFor([] { return shown<W>() == nullptr; }, 15000);
}

inline void setText(QWidget* window, const char* name, const std::string& gbk) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    // A failed ASSERT here only returns from this helper, so the calling test carries on with the
    // field unchanged and fails later.
    ASSERT_NE(edit, nullptr) << name;
    // The bytes go through QtGbk::toQ, the conversion that titles() reverses with fromQ.
    edit->setText(QtGbk::toQ(gbk));
}

inline void click(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

inline QString statusOf(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives an empty string, so a wrong name makes the comparison fail instead of
    // dereferencing null.
    return label ? label->text() : QString();
}

inline mode_t permissions(const std::string& path) {
    struct stat st {};
    // Only the permission bits are kept; a failed stat, such as a missing file, gives 0, which
    // never matches 0600.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class OnlineWindowTest : public ::testing::Test {
protected:
    // The non-ASCII directory name puts every path the window builds under it.
    TempDir dir{u8"运行目录"};
    FakePlatformUi ui;
    LiveService service;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        // The database folder and lib.db exist before the window is built on this run directory.
        fs::create_directories(dir.path() + "/database");
        LibDbFixture::Contents docs;
        docs.groups = {{1, "程序结构"}};
        docs.entries = {{1001, 1, 1, "函数", "void", "不交回值", 0}};
        ASSERT_TRUE(LibDbFixture::create(dir.file("database/lib.db"), docs));
        window = std::make_unique<MainWindow>(ui, AppPaths::fromRunDirectory(dir.path()),
                                              ServiceEndpoints(service.host(), officialSite));
        window->show();
        ASSERT_TRUE(window->start());
        // The start page is tab 0 and the editor is tab 1, which the tests rely on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->tabs()->count() == 2; }, 15000));
        // Each test then sees only the UI calls it caused.
        ui.calls.clear();
    }
    void TearDown() override {
        // The window goes first so the dialogs it parents are destroyed with it, and the zero wait
        // then runs their deferred deletes.
        window.reset();
        // Windows the test left open go with their parent; deferred deletes run.
        QTest::qWait(0);
    }

    std::string iniPath() const { return dir.file("config/user.ini"); }
    std::string ini(const char* key) const { return IniFile::read(iniPath(), "login", key, "<none>"); }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& call : ui.callsOf("message")) texts.push_back(call.text);
        return texts;
    }
    // Actions are looked up by an object name equal to their UTF-8 menu text.
    QAction* action(Utf8Literal name) { return window->findChild<QAction*>(QtUtf8::toQ(name)); }

    // Registers through the login window's second page.
    void registerUser(LoginDialog* login, const std::string& user, const std::string& password) {
        login->findChild<QTabWidget*>()->setCurrentIndex(1);
        setText(login, "reg_username", user);
        setText(login, "reg_password", password);
        setText(login, "reg_password2", password);
        // Only the next recorded UI call is waited for, normally the result box, not success;
        // callers check what it said.
        const std::size_t before = ui.calls.size();
        click(login, "reg_button");
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui.calls.size() > before; }, 15000));
    }
    // Logs in through a login window that is open; waits until it closed.
    void logIn(LoginDialog* login, const std::string& user, const std::string& password, bool remember) {
        setText(login, "login_username", user);
        setText(login, "login_password", password);
        // The box is set on every call so a tick left from an earlier dialog cannot change what
        // gets stored.
        login->findChild<QCheckBox*>(QStringLiteral("login_remember"))->setChecked(remember);
        click(login, "login_button");
        ASSERT_TRUE(waitGone<LoginDialog>()) << "login did not finish";
    }
    // A registered and logged-in user.
    void signedIn(const std::string& user = "tester", const std::string& password = "secret1") {
        window->online().openLogin();
        LoginDialog* login = waitShown<LoginDialog>();
        ASSERT_NE(login, nullptr);
        registerUser(login, user, password);
        logIn(login, user, password, false);
        ASSERT_TRUE(window->session().is_logged_in());
        // The registration and login boxes are cleared so the test's message checks start empty.
        ui.calls.clear();
    }
    QListWidget* libraryList(CodeLibraryWindow* library) {
        return library->findChild<QListWidget*>(QStringLiteral("code_list"));
    }
    std::vector<std::string> titles(CodeLibraryWindow* library) {
        std::vector<std::string> out;
        QListWidget* list = libraryList(library);
        for (int i = 0; i < list->count(); ++i) out.push_back(QtGbk::fromQ(list->item(i)->text()));
        return out;
    }
    // Waits until the window's call has ended (its status left "请求中...").
    bool idle(QWidget* w, const char* status) {
        // The label text is polled, so a status that never changes returns false after the
        // deadline.
        return QTest::qWaitFor([&] { return statusOf(w, status) != QString::fromUtf8(u8"请求中..."); }, 15000);
    }
    void upload(const std::string& title, bool isPublic) {
        UploadWindow* up = waitShown<UploadWindow>();
        ASSERT_NE(up, nullptr);
        setText(up, "share_title", title);
        // The description is always "desc"; only the title and the public tick vary.
        up->findChild<QPlainTextEdit*>(QStringLiteral("share_content"))->setPlainText(QStringLiteral("desc"));
        up->findChild<QCheckBox*>(QStringLiteral("share_public"))->setChecked(isPublic);
        click(up, "share_upload");
        ASSERT_TRUE(waitGone<UploadWindow>());
    }
};

}  // namespace onlinetest
