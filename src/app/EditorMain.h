#pragma once
// Starts the editor: the Qt application, the main window on the lib.db next
// to the executable, and the event loop. Returns the process exit code.
int runEditor(int argc, char** argv);
