#include "EditorMain.h"

#include "AppPaths.h"
#include "MainWindow.h"
#include "QtPlatformUi.h"

#include <QApplication>

int runEditor(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPlatformUi ui;
    MainWindow window(ui, AppPaths::forExecutable());
    ui.setParent(&window);
    window.show();
    // A missing lib.db has been reported; the program ends without asking.
    if (!window.start()) return 1;
    return app.exec();
}
