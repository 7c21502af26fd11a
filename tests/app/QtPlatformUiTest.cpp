// The Qt file dialogs of QtPlatformUi, answered the way a user answers them:
// the test waits for the modal dialog, looks where it starts, then chooses;
// and the detached process start a restart uses.
#include "TempDir.h"
#include "app/QtPlatformUi.h"
#include "platform/TextCodec.h"
#include "support/Utf8Text.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs `answer` on the next modal dialog, as soon as it is up.
void whenDialogOpens(std::function<void(QFileDialog&)> answer) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->deleteLater();
        poll->stop();
        answer(*dialog);
    });
    poll->start(5);
}

TEST(QtPlatformUiDialogs, StartInTheDocumentsFolderThenWhereTheLastFileWasChosen) {
    TempDir home{u8"家"};
    fs::create_directories(home.file("Documents"));
    fs::create_directories(home.file(u8"草图"));
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().c_str());
    qputenv("XDG_CONFIG_HOME", home.file("config").c_str());  // no user-dirs.dirs of the real user

    QtPlatformUi ui;
    QString startedIn, offered;
    whenDialogOpens([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        offered = dialog.selectedFiles().value(0);
        dialog.selectFile(QString::fromStdString(home.file(u8"草图/blink.ino")));
        static_cast<QDialog&>(dialog).accept();  // the Save button
    });
    int filter = 0;
    const std::string saved =
        ui.saveFileName("保存", "文档(*.ino)|*.ino|所有程序(*.*)|*.*", u8str(u8"新代码_1537"), &filter);
    EXPECT_EQ(startedIn.toStdString(), home.file("Documents"));
    EXPECT_EQ(offered.toStdString(), home.file(u8"Documents/新代码_1537"));
    EXPECT_EQ(saved, home.file(u8"草图/blink.ino"));
    EXPECT_EQ(filter, 0);

    // The next dialogs start where that file was chosen; a cancel returns
    // nothing.
    whenDialogOpens([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.reject();
    });
    EXPECT_EQ(ui.openFileName("打开", "文档(*.ino)|*.ino", ""), "");
    EXPECT_EQ(startedIn.toStdString(), home.file(u8"草图"));
    whenDialogOpens([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        dialog.reject();
    });
    EXPECT_EQ(ui.chooseFolder("请选择您的Arduino安装目录"), "");
    EXPECT_EQ(startedIn.toStdString(), home.file(u8"草图"));

    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

}  // namespace

// What a restart relies on: the new process is started detached, with its
// arguments as given (no shell) and in the working directory given, Chinese
// paths included.
TEST(QtPlatformUiProcesses, StartDetachedWithArgumentsInTheWorkingDirectory) {
    TempDir dir{u8"工作目录"};
    const std::string script = dir.file("probe.sh");
    std::ofstream(script)
        << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > out.tmp && mv out.tmp out.txt\n";
    fs::permissions(script, fs::perms::owner_all);
    QtPlatformUi ui;
    ASSERT_TRUE(ui.startProcess(script, {"--x", u8str(u8"带 空格"), ""}, dir.path()));
    const std::string out = dir.file("out.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(out); }, 10000));
    std::ifstream in(out);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{dir.path(), "--x", u8str(u8"带 空格"), ""}));

    EXPECT_FALSE(ui.startProcess(dir.file("missing"), {}, dir.path()));
}
