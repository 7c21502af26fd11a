#include "EditorMain.h"

#include "AppPaths.h"
#include "MainWindow.h"
#include "QtPlatformUi.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QThreadPool>
#include <QTranslator>

#include <algorithm>

bool installChineseQtTexts(QCoreApplication& app) {
    // Owned by the application, which keeps it installed for its life.
    auto* texts = new QTranslator(&app);
    if (!texts->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}

int runEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    // runInBackground's workers share Qt's global pool; a service call waits
    // on the network, not the processor, so a few slow ones must not hold
    // back the build pass or a search on a two-core machine.
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(8, QThread::idealThreadCount()));
    installChineseQtTexts(app);
    QtPlatformUi ui;
    MainWindow window(ui, AppPaths::forExecutable());
    ui.setParent(&window);
    window.show();
    // A missing lib.db has been reported; the program ends without asking.
    if (!window.start()) return 1;
    return app.exec();
}
