#pragma once
// How to start this program again: the running executable, the arguments it
// was started with (without the program name) and the working directory, as
// the system gives them, for PlatformUi::startProcess.
//
// Read from the system (/proc/self/exe, /proc/self/cmdline, the current
// directory), so the new copy gets exactly what this one got. Any thread.
#include <optional>
#include <string>
#include <vector>

struct RestartCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDir;

    // Nothing when the executable is gone (deleted or replaced since it was
    // started) or the system does not say where it is.
    static std::optional<RestartCommand> current();
    // The arguments of a NUL-separated command line (as /proc gives it),
    // without the first one, the program name.
    static std::vector<std::string> argumentsOf(const std::string& commandLine);
};
