/*
 * Builds a RestartCommand from the /proc entries of the running process and its current directory.
 * argumentsOf does the NUL splitting on its own, so it works on any command-line text.
 */
#include "RestartCommand.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

std::vector<std::string> RestartCommand::argumentsOf(const std::string& commandLine) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < commandLine.size()) {
        // Each NUL ends a field; a final NUL adds no empty field, while two NULs in a row give an
        // empty argument: "zav\0-x\0\0" gives {"-x", ""}.
        std::size_t end = commandLine.find('\0', start);
        if (end == std::string::npos) end = commandLine.size();
        parts.push_back(commandLine.substr(start, end - start));
        start = end + 1;
    }
    if (!parts.empty()) parts.erase(parts.begin());
    return parts;
}

std::optional<RestartCommand> RestartCommand::current() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A replaced or deleted executable reads as "<path> (deleted)".
    if (ec || !std::filesystem::is_regular_file(exe, ec)) return std::nullopt;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return std::nullopt;

    // An unreadable cmdline gives an empty string and so no arguments; it does not make current
    // fail.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string commandLine((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    RestartCommand command;
    command.program = exe.string();
    command.arguments = argumentsOf(commandLine);
    command.workingDir = cwd.string();
    return command;
}
