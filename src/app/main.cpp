// zav: "zav translate ..." and the other headless commands run without a
// display; anything else starts the editor.
#include <cstdio>
#include <cstring>

#ifdef ZAV_WITH_CLI
#include "translate/cli/CommandLine.h"
#endif
#ifdef ZAV_WITH_GUI
#include "app/EditorMain.h"
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef ZAV_WITH_CLI
    if (CommandLine::isCommand(argc, argv)) return CommandLine::run(argc, argv);
#endif
#ifdef ZAV_WITH_GUI
    return runEditor(argc, argv);
#else
    std::fputs("zav: editor not built yet (this build has no GUI)\n", stderr);
    return 2;
#endif
}
