// The account and cloud code windows in the real main window (offscreen)
// against the real zav-service on 127.0.0.1: register, log in, the login
// gate, upload, list, pull back, delete, an expired token.
#include "online/OnlineWindowTest.h"

#include "editor/QtTestEnvironment.h"
#include "net/CloudApi.h"
#include "net/FakeServiceView.h"

using namespace onlinetest;

using AccountWindowsTest = OnlineWindowTest;

// A refused registration leaves reg_status at its first text, which is how the loop proves no
// request started. Later steps log in without and then with the remember box ticked and read back
// what user.ini keeps.
TEST_F(AccountWindowsTest, RegisterRefusalsThenRegisterAndLogInWithAndWithoutRememberingThePassword) {
    window->online().openLogin();
    LoginDialog* login = waitShown<LoginDialog>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->windowTitle(), QString::fromUtf8(u8"用户登录"));
    EXPECT_EQ(statusOf(login, "login_status"), QString::fromUtf8(u8"待请求"));
    EXPECT_EQ(statusOf(login, "reg_status"), QString::fromUtf8(u8"待请求"));

    // Each row holds the three register fields and the one message box expected: empty user, empty
    // password in both copies, and two copies that differ.
    struct Refusal {
        std::string user, password, password2, message;
    };
    const Refusal refusals[] = {
        {"", "secret1", "secret1", "用户名不可为空！"},
        {"neo", "", "", "请填写密码"},
        {"neo", "secret1", "secret2", "两次密码输入不一致！"},
    };
    for (const auto& r : refusals) {
        // Clearing before each row makes messages() return only this row's boxes, so an extra or
        // repeated box fails the comparison.
        ui.calls.clear();
        setText(login, "reg_username", r.user);
        setText(login, "reg_password", r.password);
        setText(login, "reg_password2", r.password2);
        click(login, "reg_button");
        EXPECT_EQ(messages(), std::vector<std::string>{r.message});
        EXPECT_EQ(statusOf(login, "reg_status"), QString::fromUtf8(u8"待请求")) << "nothing was sent";
    }

    ui.calls.clear();
    registerUser(login, "新用户", "secret1");
    // One box with no icon, and the status reaching its end text, show the call came back without
    // a warning.
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].icon, PlatformUi::Icon::None);
    EXPECT_EQ(statusOf(login, "reg_status"), QString::fromUtf8(u8"请求结束"));
    // After registering, the dialog is back on tab 0 with both login fields filled from the
    // registration, which the next steps rely on without retyping the user.
    EXPECT_EQ(login->findChild<QTabWidget*>()->currentIndex(), 0);
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("login_username"))->text(), QString::fromUtf8(u8"新用户"));
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("login_password"))->text(), QStringLiteral("secret1"));

    // An empty password is refused before anything is sent.
    ui.calls.clear();
    // The username keeps its filled-in value, so the refusal comes from the empty password alone.
    setText(login, "login_password", "");
    click(login, "login_button");
    EXPECT_EQ(messages(), std::vector<std::string>{"用户名或密码不得为空!"});

    // A wrong password: the service's "101" message, the window stays.
    ui.calls.clear();
    setText(login, "login_password", "wrong-one");
    click(login, "login_button");
    // Waiting for the status to leave its in-progress text makes sure the box count is read after
    // the answer arrived.
    ASSERT_TRUE(idle(login, "login_status"));
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].icon, PlatformUi::Icon::Warning);
    EXPECT_TRUE(login->isVisible());
    EXPECT_FALSE(window->session().is_logged_in());

    // logIn returns only after the dialog closed, so the session and user.ini are already updated
    // here.
    logIn(login, "新用户", "secret1", false);
    EXPECT_TRUE(window->session().is_logged_in());
    EXPECT_EQ(ini("username"), "新用户");
    EXPECT_EQ(ini("token"), window->session().token());
    EXPECT_EQ(ini("password"), "<none>") << "记住密码 was not ticked";
    // 0600 is read and write for the owner only.
    EXPECT_EQ(permissions(iniPath()), 0600u);

    window->online().openLogin();
    login = waitShown<LoginDialog>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("login_username"))->text(), QString::fromUtf8(u8"新用户"));
    // Without the tick only the username is brought back.
    EXPECT_TRUE(login->findChild<QLineEdit*>(QStringLiteral("login_password"))->text().isEmpty());
    logIn(login, "新用户", "secret1", true);
    // The stored value is compared with scramble_password on the same input, so the check holds
    // whatever the scrambling produces, as long as it is not the plain text.
    EXPECT_EQ(ini("password"), scramble_password("secret1", passwordKey));
    EXPECT_EQ(permissions(iniPath()), 0600u);

    // Next time the window starts with the remembered password.
    window->online().openLogin();
    login = waitShown<LoginDialog>();
    ASSERT_NE(login, nullptr);
    // The dialog turns the stored value back into the plain password when it opens.
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("login_password"))->text(), QStringLiteral("secret1"));
    login->close();
}

TEST_F(AccountWindowsTest, AStoredPasswordWithAChangedTagLeavesTheFieldEmpty) {
    std::string stored = scramble_password("secret1", passwordKey);
    // The last character is changed: a trailing '0' becomes '1' and anything else becomes '0', so
    // the value always differs from a valid scramble in that one character.
    stored.back() = stored.back() == '0' ? '1' : '0';
    // Both keys are written before the dialog opens, so it reads them when it starts.
    IniFile::write(iniPath(), "login", "username", "tester");
    IniFile::write(iniPath(), "login", "password", stored);
    window->online().openLogin();
    LoginDialog* login = waitShown<LoginDialog>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->findChild<QLineEdit*>(QStringLiteral("login_username"))->text(), QStringLiteral("tester"));
    // The username still loads; only the password that no longer matches is dropped.
    EXPECT_TRUE(login->findChild<QLineEdit*>(QStringLiteral("login_password"))->text().isEmpty());
    login->close();
}

TEST_F(AccountWindowsTest, TheGateOpensTheLoginWindowThenTheWaitingWindow) {
    // A user that exists, not logged in.
    signedIn();
    // signedIn leaves a registered user; ending the session means the gate must ask for a login
    // again.
    window->session().end_session();

    action(u8"我的代码")->trigger();
    LoginDialog* login = waitShown<LoginDialog>();
    ASSERT_NE(login, nullptr);
    // While the login is pending, the requested window is not opened yet.
    EXPECT_EQ(shown<CodeLibraryWindow>(), nullptr);
    logIn(login, "tester", "secret1", false);
    // After a successful login the gate goes on to the window first asked for.
    CodeLibraryWindow* library = waitShown<CodeLibraryWindow>();
    ASSERT_NE(library, nullptr);
    // The library is a modal child of the main window.
    EXPECT_EQ(library->parentWidget(), window.get());
    EXPECT_TRUE(library->isModal());
    library->close();

    // Logged in, the gate opens the target at once.
    action(u8"上传云端")->trigger();
    // With a session in place, no login dialog comes up.
    EXPECT_NE(shown<UploadWindow>(), nullptr);
    EXPECT_EQ(shown<LoginDialog>(), nullptr);
    shown<UploadWindow>()->close();
}

TEST_F(AccountWindowsTest, UploadListPullBackAndDeleteThroughTheRealService) {
    signedIn();
    // The sketch mixes '&', '%', '//' and Chinese, so getting exactly this text back later shows
    // it went through upload and download unchanged.
    const std::string sketch = "函数 设置() {\n  整数 a = 1 & 2; // 100% 中文\n}\n函数 回路() {\n}\n";
    window->editor()->setTextGbk(sketch);

    // An empty title is refused here.
    action(u8"上传云端")->trigger();
    UploadWindow* up = waitShown<UploadWindow>();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(statusOf(up, "share_status"), QString::fromUtf8(u8"待上传"));
    click(up, "share_upload");
    // The refusal is a single box, and the window stays open for the title to be filled in.
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].text, "请先填写分享标题，云端代码以标题区分。");
    EXPECT_TRUE(up->isVisible());
    up->close();
    // Waiting until the window is no longer visible means the next waitShown can only find the
    // newly opened one.
    ASSERT_TRUE(waitGone<UploadWindow>());
    ui.calls.clear();

    // On the start page there is no sketch to upload.
    window->tabs()->setCurrentIndex(0);
    action(u8"上传云端")->trigger();
    up = waitShown<UploadWindow>();
    ASSERT_NE(up, nullptr);
    setText(up, "share_title", "空");
    click(up, "share_upload");
    EXPECT_EQ(ui.callsOf("message").at(0).text, "请先打开或新建一个代码标签页，再上传其中的代码。");
    up->close();
    ASSERT_TRUE(waitGone<UploadWindow>());
    window->tabs()->setCurrentIndex(1);
    // Switching back to the editor tab keeps the sketch as written.
    ASSERT_EQ(window->editor()->textGbk(), sketch);
    ui.calls.clear();
    action(u8"上传云端")->trigger();

    // upload() finds the window opened just above, ticks or clears share_public, and waits for it
    // to close; the library window then comes up.
    upload("灯 & 开=1 100%", true);  // public
    CodeLibraryWindow* library = waitShown<CodeLibraryWindow>();
    ASSERT_NE(library, nullptr);
    // The list is filled by a call that finishes later, so its count is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return libraryList(library)->count() == 1; }, 15000));
    EXPECT_EQ(titles(library), std::vector<std::string>{"灯 & 开=1 100%"});
    library->close();
    ASSERT_TRUE(waitGone<CodeLibraryWindow>());

    action(u8"上传云端")->trigger();
    upload("私有草稿", false);  // private
    library = waitShown<CodeLibraryWindow>();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return libraryList(library)->count() == 2; }, 15000));
    // The service kept each upload's privacy ("2" public, "1" private).
    {
        FakeServiceView view;
        // A separate CloudApi on the same session asks the service directly, so the privacy flags
        // are read from the service and not from the window.
        CloudApi api(ServiceEndpoints(service.host(), officialSite), window->session(), view, ui);
        ServiceAnswer listed = api.list_code("");
        ASSERT_EQ(listed.doc.count("list"), 2);
        for (int i = 0; i < 2; ++i) {
            const std::string at = "list[" + std::to_string(i) + "].";
            // The entry titled 私有草稿 must carry "1" and the other entry "2", in whichever order the
            // service lists them.
            EXPECT_EQ(listed.doc.get_text(at + "is_private"),
                      listed.doc.get_text(at + "title") == "私有草稿" ? "1" : "2");
        }
    }
    // The status shows the answer's msg.
    EXPECT_NE(statusOf(library, "code_status"), QString::fromUtf8(u8"请求中..."));
    EXPECT_NE(statusOf(library, "code_status"), QString::fromUtf8(u8"待获取"));

    // A keyword with "&", "=" and Chinese reaches the service intact.
    setText(library, "code_keyword", "& 开=");
    click(library, "code_search");
    // The search result is read only after the call ended.
    ASSERT_TRUE(idle(library, "code_status"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return libraryList(library)->count() == 1; }, 15000));
    EXPECT_EQ(titles(library), std::vector<std::string>{"灯 & 开=1 100%"});

    // Pull back: a new tab with exactly the uploaded text; the clipboard is untouched.
    ui.clipboard = "user's clipboard";
    const int tabsBefore = window->tabs()->count();
    libraryList(library)->setCurrentRow(0);
    library->actionsMenu()->actions().at(0)->trigger();  // 拉回本地
    // Pull-back counts as done once one more tab exists; that new tab is current when its text is
    // read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tabs()->count() == tabsBefore + 1; }, 15000));
    EXPECT_EQ(window->editor()->textGbk(), sketch);
    EXPECT_EQ(ui.clipboard, "user's clipboard");
    EXPECT_TRUE(ui.callsOf("clipboard").empty());

    // Delete asks first: Cancel keeps it, OK deletes it.
    ui.calls.clear();
    // Queued answers are used by the next message box, so this one makes the delete question
    // return Cancel.
    ui.answers.push_back(PlatformUi::Answer::Cancel);
    library->actionsMenu()->actions().at(1)->trigger();  // 删除
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].buttons, PlatformUi::Buttons::OkCancel);
    // Cancel sends nothing, so the count can be checked at once without waiting.
    EXPECT_EQ(libraryList(library)->count(), 1);
    ui.answers.push_back(PlatformUi::Answer::Ok);
    library->actionsMenu()->actions().at(1)->trigger();
    // The deleted upload was the only one the keyword showed, so the list empties.
    ASSERT_TRUE(QTest::qWaitFor([&] { return libraryList(library)->count() == 0; }, 15000));
    setText(library, "code_keyword", "");
    click(library, "code_search");
    // An empty keyword lists everything again, leaving only the private upload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return libraryList(library)->count() == 1; }, 15000));
    EXPECT_EQ(titles(library), std::vector<std::string>{"私有草稿"});

    // Nothing selected: pull back and delete do nothing.
    ui.calls.clear();
    libraryList(library)->clearSelection();
    library->actionsMenu()->actions().at(1)->trigger();
    library->actionsMenu()->actions().at(0)->trigger();
    // With no row selected, neither action shows a box or touches the clipboard.
    EXPECT_TRUE(ui.calls.empty());
    library->close();
}

TEST_F(AccountWindowsTest, AnExpiredTokenClosesTheLibraryAndOpensTheLoginWindow) {
    signedIn();
    // A token the service does not know (expired).
    window->session().set_token("0123456789abcdef");
    IniFile::write(iniPath(), "login", "token", "0123456789abcdef");

    action(u8"我的代码")->trigger();
    // The library's opening list call is refused by the service, which brings up the login dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown<LoginDialog>() != nullptr; }, 15000));
    EXPECT_TRUE(waitGone<CodeLibraryWindow>());
    EXPECT_FALSE(window->session().is_logged_in());
    // The token is cleared to an empty value while the username is kept for the next login.
    EXPECT_EQ(ini("token"), "");
    EXPECT_EQ(ini("username"), "tester");
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].icon, PlatformUi::Icon::Warning);
    // The login dialog opened after the refusal has the main window as its parent.
    EXPECT_EQ(shown<LoginDialog>()->parentWidget(), window.get());
    shown<LoginDialog>()->close();
}
