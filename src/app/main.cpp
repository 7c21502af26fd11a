// zav: "zav translate ..." and the other headless commands run without a
// display; anything else starts the editor.
#include "app/AppPaths.h"
#include "translate/cli/CommandLine.h"

#include <cstdio>

#ifdef ZAV_WITH_GUI
#include "app/EditorMain.h"
#endif

int main(int argc, char** argv) {
    if (CommandLine::isCommand(argc, argv))
        return CommandLine::run(argc, argv, AppPaths::forExecutable().databaseFile());
#ifdef ZAV_WITH_GUI
    return runEditor(argc, argv);
#else
    std::fputs("zav: this build has no editor (configured with ZAV_GUI=OFF); try zav translate --help\n", stderr);
    return 2;
#endif
}
