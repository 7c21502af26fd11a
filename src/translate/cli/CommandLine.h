#pragma once
// The headless commands of the zav executable:
//
//   zav translate (--to-english | --to-chinese) [--db PATH] [--utf8] [--plain] [FILE]
//   zav --help | -h
//   zav --version
//
// translate reads FILE (standard input when FILE is absent or "-"), turns it
// with the keyword table of lib.db (by default the database/lib.db next to
// the executable) and writes the result, and only the result, to standard
// output. Text is GBK bytes as the editor saves sketches; with --utf8 it is
// read and written as UTF-8 and converted around the translation. The rule is
// the editor's (CodeTranslator); --plain gives the plain word-for-word
// substitution (Translator).
//
// Exit status: 0 success; 2 usage error, or lib.db missing, unreadable,
// damaged, locked, of the wrong shape or without any keyword; 1 the input
// unreadable (a folder, a closed standard input), larger than maxInputBytes,
// out of memory, or standard output unwritable (also for --help and
// --version). A failure writes one line to standard error and nothing to
// standard output.
//
// With --utf8, characters GBK cannot hold are kept as they are: no table
// word contains them, so they pass through untouched (should a rule not keep
// them, the command says how many and exits 1).
//
// Runs on the calling thread; uses the process-wide SQLite connection while
// loading lib.db.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

class CommandLine {
public:
    enum ExitCode { Success = 0, InputError = 1, UsageError = 2 };
    // The largest input translated; a sketch is a few kilobytes.
    static constexpr std::size_t maxInputBytes = 16u << 20;

    // True when argv[1] names one of the commands above.
    static bool isCommand(int argc, char** argv);
    // Runs the command with the process's standard streams; without --db it
    // reads `defaultDatabase` (the program's lib.db).
    static int run(int argc, char** argv, const std::string& defaultDatabase);
    // The same with the arguments after the program name and given streams.
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                   const std::string& defaultDatabase = std::string());
};
