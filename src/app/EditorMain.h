#pragma once
// Starts the editor: the Qt application, the main window on the lib.db next
// to the executable, and the event loop. Returns the process exit code.
int runEditor(int argc, char** argv);

class QCoreApplication;
// Qt's own texts (standard buttons, file and folder dialogs) in Chinese,
// like every text of the program, whatever the system language. False when
// this Qt has no Chinese translation installed: they stay English then.
bool installChineseQtTexts(QCoreApplication& app);
