#pragma once
// Runs a shell command line as a real process and captures what it writes:
// for tests of the zav executable (exit status, standard output, standard
// error). Standard output and error go to files in the test's folder.
#include "support/NativeFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

struct ShellOutcome {
    int status = -1;  // exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// `s` in single quotes for the shell.
inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `commandLine` may redirect standard input itself; output and error are
// redirected here (pass captureOut = false when the command line sends
// standard output elsewhere, such as /dev/full).
inline ShellOutcome runShell(const TempDir& dir, const std::string& commandLine, bool captureOut = true) {
    const std::string out = dir.file("stdout"), err = dir.file("stderr");
    NativeFile::write(out, "");
    std::string command = "{ " + commandLine + " ; }";
    if (captureOut) command += " >" + shellQuoted(out);
    command += " 2>" + shellQuoted(err);
    const int raw = std::system(command.c_str());
    ShellOutcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = NativeFile::read(out);
    o.err = NativeFile::read(err);
    return o;
}

// A failure as the zav commands report one: `status`, nothing on standard
// output, exactly one line on standard error that mentions `mentions`.
inline void expectOneErrorLine(const ShellOutcome& o, int status, const std::string& mentions) {
    EXPECT_EQ(o.status, status) << o.err;
    EXPECT_EQ(o.out, "");
    ASSERT_FALSE(o.err.empty());
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_NE(o.err.find(mentions), std::string::npos) << o.err;
}
