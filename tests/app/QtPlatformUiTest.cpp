// The Qt file dialogs of QtPlatformUi, answered the way a user answers them:
// the test waits for the modal dialog, looks where it starts, then chooses.
#include "TempDir.h"
#include "app/QtPlatformUi.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

std::string gbk(const std::string& utf8) { return utf8_to_gbk(utf8); }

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
    const std::string saved = ui.saveFileName("保存", "文档(*.ino)|*.ino|所有程序(*.*)|*.*", "新代码_1537", &filter);
    EXPECT_EQ(startedIn.toStdString(), home.file("Documents"));
    EXPECT_EQ(offered.toStdString(), home.file(u8"Documents/新代码_1537"));
    EXPECT_EQ(saved, gbk(home.file(u8"草图/blink.ino")));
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
