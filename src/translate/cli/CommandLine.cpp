/*
 * Runs the command-line commands. runCommand() handles help, version and unknown words, and sends
 * "translate" to translateCommand(). translateCommand() runs its steps in order: parse the
 * options, load lib.db, build the keyword table, refuse a table without pairs, read the input,
 * translate it, and write the result. Usage and database errors return UsageError, while input,
 * output, memory and result-size errors return InputError. Each error is one prefixed line on the
 * error stream. The two run() overloads differ only in where standard input and the streams come
 * from.
 */
#include "CommandLine.h"

#include "BuildConfig.h"
#include "docdb/DocListLoader.h"
#include "platform/TextCodec.h"
#include "platform/Utf8Literal.h"
#include "translate/CodeTranslator.h"
#include "translate/KeywordTable.h"
#include "translate/Translator.h"
#include "translate/Utf8Translation.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Terminal texts are UTF-8 (u8 literals), not the program's GBK. A text that
// ends in ": " is followed by the value it is about.
namespace Texts {
// Printed unchanged by --help and -h, both as a command and as a translate option.
constexpr Utf8Literal usage =
    u8"用法 / usage:\n"
    u8"  zav                      启动编辑器 / start the editor\n"
    u8"  zav translate (--to-english | --to-chinese) [--db PATH] [--utf8] [--plain] [FILE]\n"
    u8"      按 lib.db 的关键字表翻译 FILE（省略或为 - 时读标准输入），结果写到标准输出\n"
    u8"      translate FILE (standard input when absent or -) with the keyword table\n"
    u8"      of lib.db and write the result to standard output\n"
    u8"      --to-english   中文 -> 英文 / Chinese to English\n"
    u8"      --to-chinese   英文 -> 中文 / English to Chinese\n"
    u8"      --db PATH      使用 PATH 处的 lib.db / use the lib.db at PATH\n"
    u8"                     (default: database/lib.db next to zav)\n"
    u8"      --utf8         输入输出为 UTF-8 / read and write UTF-8 instead of GBK\n"
    u8"      --plain        逐词替换（不区分代码、字符串和注释）/ plain word-for-word substitution\n"
    u8"                     (strings and comments included, English ignoring case)\n"
    u8"  zav --help | -h          显示本帮助 / show this help\n"
    u8"  zav --version            显示版本 / show the version\n";
constexpr Utf8Literal bothDirections =
    u8"--to-english 与 --to-chinese 只能选一个 / give only one of --to-english and --to-chinese";
constexpr Utf8Literal dbWithoutPath = u8"--db 缺少路径 / --db needs a path";
constexpr Utf8Literal unknownOption = u8"未知选项 / unknown option: ";
constexpr Utf8Literal helpHint = u8" (zav --help)";
constexpr Utf8Literal secondFile = u8"只能给一个文件 / only one FILE may be given: ";
constexpr Utf8Literal noDirection =
    u8"请指定 --to-english 或 --to-chinese / give --to-english or --to-chinese (zav --help)";
constexpr Utf8Literal dbMissing = u8"找不到数据库文件 / database not found: ";
constexpr Utf8Literal dbUnreadable = u8"无法读取数据库 / cannot read database: ";
constexpr Utf8Literal dbWrongSchema = u8"数据库的表不对 / database does not have the documentation tables: ";
constexpr Utf8Literal dbDamaged = u8"数据库已损坏 / database is damaged: ";
constexpr Utf8Literal dbLocked = u8"数据库被其他程序锁定 / database is locked by another program: ";
constexpr Utf8Literal dbRefused =
    u8"数据库行数过多或读取超时，已拒绝 / database refused (too many rows or too slow to read): ";
constexpr Utf8Literal noKeywords = u8"数据库里没有可用的关键字 / database holds no keywords to translate with: ";
constexpr Utf8Literal standardInput = u8"标准输入 / standard input";
constexpr Utf8Literal stdinClosed = u8"标准输入已关闭 / standard input is closed";
constexpr Utf8Literal inputTooLarge = u8"输入超过 16 MiB，太大 / input larger than 16 MiB: ";
constexpr Utf8Literal stdinUnreadable = u8"无法读取标准输入 / cannot read standard input";
constexpr Utf8Literal fileUnreadable = u8"无法读取文件 / cannot read file: ";
// count + outsideGbk + count + outsideGbkEnglish
constexpr Utf8Literal outsideGbk = u8" 个字符无法用 GBK 表示，也无法原样保留 / ";
constexpr Utf8Literal outsideGbkEnglish = u8" characters outside GBK could not be kept";
constexpr Utf8Literal stdoutUnwritable = u8"无法写入标准输出 / cannot write standard output";
constexpr Utf8Literal outOfMemory = u8"内存不足 / out of memory";
constexpr Utf8Literal resultTooLarge =
    u8"翻译结果过大：关键字表里有替换词含有后面的词，结果会越来越长，已停止 / "
    u8"translation result too large: a replacement in the keyword table holds a later word, stopped";
constexpr Utf8Literal unknownCommand = u8"未知命令 / unknown command: ";
}  // namespace Texts

// A text of the table followed by its value.
std::string line(Utf8Literal text, const std::string& value = std::string()) { return text.str() + value; }

// Starts every error line of the translate command. An unknown command uses "zav: " instead.
constexpr const char* prefix = "zav translate: ";

// Filled by parse(). Absent optionals mean the option was not given.
struct Options {
    std::optional<Translator::Direction> direction;
    std::optional<std::string> db;  // native path
    bool utf8 = false;
    bool plain = false;               // the plain substitution instead of the code-aware rule
    std::optional<std::string> file;  // native path; absent or "-" = standard input
};

// Writes one prefixed line, flushes it so it appears before the exit, and passes the exit code
// through.
int fail(std::ostream& err, int code, const std::string& message) {
    err << prefix << message << '\n';
    err.flush();
    return code;
}

// Parses the arguments after "translate"; on a usage error fills `error`.
std::optional<Options> parse(const std::vector<std::string>& args, std::string& error, bool& help) {
    // Arguments are handled in order, so the first usage error or --help ends the parse, whichever
    // comes first.
    Options o;
    bool positionalOnly = false;
    // Giving the same direction twice is accepted. Only the opposite direction is an error.
    auto setDirection = [&](Translator::Direction d) {
        if (o.direction && *o.direction != d) {
            error = line(Texts::bothDirections);
            return false;
        }
        o.direction = d;
        return true;
    };
    // Starts at 1 because args[0] is the word "translate".
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" has size 1, so it falls through as the file name that means standard input.
        // After "--", every argument is a file name, even one starting with '-'.
        if (!positionalOnly && a.size() > 1 && a[0] == '-') {
            if (a == "--") {
                positionalOnly = true;
            } else if (a == "--help" || a == "-h") {
                help = true;
                return std::nullopt;
            } else if (a == "--to-english") {
                if (!setDirection(Translator::ToEnglish)) return std::nullopt;
            } else if (a == "--to-chinese") {
                if (!setDirection(Translator::ToChinese)) return std::nullopt;
            } else if (a == "--utf8") {
                o.utf8 = true;
            } else if (a == "--plain") {
                o.plain = true;
            } else if (a == "--db" || a.rfind("--db=", 0) == 0) {
                if (a == "--db") {
                    if (i + 1 >= args.size()) {
                        error = line(Texts::dbWithoutPath);
                        return std::nullopt;
                    }
                    o.db = args[++i];
                } else {
                    o.db = a.substr(5);
                }
                if (o.db->empty()) {
                    error = line(Texts::dbWithoutPath);
                    return std::nullopt;
                }
            } else {
                // The unknown option is quoted, followed by the hint to run --help.
                error = line(Texts::unknownOption, a) + line(Texts::helpHint);
                return std::nullopt;
            }
            continue;
        }
        // A second positional argument is an error, even when it is "-".
        if (o.file) {
            error = line(Texts::secondFile, a);
            return std::nullopt;
        }
        o.file = a;
    }
    // Checked after every argument, so a missing direction is reported only when nothing earlier
    // failed.
    if (!o.direction) {
        error = line(Texts::noDirection);
        return std::nullopt;
    }
    return o;
}

// How reading the input ended.
enum class ReadStatus { Ok, Failed, TooLarge, Closed };

// Appends `chunk` unless the input grows past the cap.
bool appendCapped(std::string& data, const char* chunk, size_t n) {
    // A total of exactly maxInputBytes is still accepted. The first chunk that would pass it stops
    // the read.
    if (data.size() + n > CommandLine::maxInputBytes) return false;
    data.append(chunk, n);
    return true;
}

// The whole file under its native name, at most maxInputBytes.
ReadStatus readNativeFile(const std::string& path, std::string& data) {
    // Opened in binary mode so the bytes reach the translator unchanged.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ReadStatus::Failed;
    char buf[65536];
    size_t n;
    ReadStatus status = ReadStatus::Ok;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (!appendCapped(data, buf, n)) {
            status = ReadStatus::TooLarge;
            break;
        }
    }
    // A short read ends the loop both at end of file and on error. ferror tells them apart, and a
    // read error that was not a size refusal marks the read as failed.
    if (status == ReadStatus::Ok && std::ferror(f)) status = ReadStatus::Failed;  // a folder reads as EISDIR
    std::fclose(f);
    return status;
}

// A stream, for callers that hand their own (tests, embedding).
ReadStatus readStream(std::istream& in, std::string& data) {
    char buf[65536];
    // The last partial block fails read() but leaves gcount() above zero, so it is still appended.
    // Reaching end of file is not an error, only badbit is.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        if (!appendCapped(data, buf, static_cast<size_t>(in.gcount()))) return ReadStatus::TooLarge;
    }
    return in.bad() ? ReadStatus::Failed : ReadStatus::Ok;
}

// The process's standard input, read at the descriptor so that a folder
// (EISDIR) or a closed descriptor is an error rather than an empty text.
ReadStatus readDescriptor(int fd, std::string& data) {
    char buf[65536];
    for (;;) {
        // read() returning 0 is end of input. EINTR is retried, EBADF reports a closed descriptor,
        // and any other error is a failed read.
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) return ReadStatus::Ok;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno == EBADF ? ReadStatus::Closed : ReadStatus::Failed;
        }
        if (!appendCapped(data, buf, static_cast<size_t>(n))) return ReadStatus::TooLarge;
    }
}

// Why lib.db cannot be used, as the error line's text.
std::string loadFailure(DocListLoader::Result r, const std::string& shown) {
    // A missing file gets no detail. Every other failure appends the loader's last detail in
    // parentheses when there is one, converted from GBK to UTF-8.
    Utf8Literal text;
    switch (r) {
    case DocListLoader::Result::Ok: return std::string();
    case DocListLoader::Result::MissingFile: return line(Texts::dbMissing, shown);
    case DocListLoader::Result::Unreadable: text = Texts::dbUnreadable; break;
    case DocListLoader::Result::WrongSchema: text = Texts::dbWrongSchema; break;
    case DocListLoader::Result::Damaged: text = Texts::dbDamaged; break;
    case DocListLoader::Result::Locked: text = Texts::dbLocked; break;
    case DocListLoader::Result::Refused: text = Texts::dbRefused; break;
    }
    std::string failure = line(text, shown);
    const std::string detail = gbk_to_utf8(DocListLoader::lastErrorDetail());
    if (!detail.empty()) failure += " (" + detail + ")";
    return failure;
}

// Writes the whole text; false when the stream refused it.
bool writeAll(std::ostream& out, const std::string& text) {
    // Flushes before checking, so a failure that shows only on flush is reported too.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    return static_cast<bool>(out);
}

using ReadStdin = std::function<ReadStatus(std::string&)>;

int translateCommand(const std::vector<std::string>& args, const ReadStdin& readStdin, std::ostream& out,
                     std::ostream& err, const std::string& defaultDatabase) {
    std::string error;
    bool help = false;
    const std::optional<Options> options = parse(args, error, help);
    // help comes first because parse() returns nullopt both for help and for a usage error.
    if (help) {
        if (writeAll(out, line(Texts::usage))) return CommandLine::Success;
        return fail(err, CommandLine::InputError, line(Texts::stdoutUnwritable));
    }
    if (!options) return fail(err, CommandLine::UsageError, error);

    // lib.db: paths are the file system's own names, shown as they are.
    const std::string dbPath = options->db ? *options->db : defaultDatabase;
    const std::string& dbShown = dbPath;
    DocList docs;
    const DocListLoader::Result loaded = DocListLoader::loadFile(dbPath, docs);
    // The database is loaded before any input is read, so a bad database fails without consuming
    // standard input.
    if (loaded != DocListLoader::Result::Ok) return fail(err, CommandLine::UsageError, loadFailure(loaded, dbShown));
    KeywordTable table;
    table.build(docs);
    // docs is not used once the table is built.
    docs.clear();
    bool anyKeyword = false;
    // A table with no pair in any of the classes 1 to 3 is refused.
    for (int cls = KeywordTable::firstClass; cls <= KeywordTable::lastClass; ++cls)
        anyKeyword = anyKeyword || !table.pairs(cls).empty();
    // Copying the input unchanged would pass for a translation.
    if (!anyKeyword) return fail(err, CommandLine::UsageError, line(Texts::noKeywords, dbShown));

    std::string text;
    const bool fromStdin = !options->file || *options->file == "-";
    // Standard input goes through the injected reader, so the process and stream variants of run()
    // share this path. A named file is always read from disk.
    const ReadStatus read = fromStdin ? readStdin(text) : readNativeFile(*options->file, text);
    const std::string source = fromStdin ? line(Texts::standardInput) : *options->file;
    switch (read) {
    case ReadStatus::Ok: break;
    case ReadStatus::Closed: return fail(err, CommandLine::InputError, line(Texts::stdinClosed));
    case ReadStatus::TooLarge: return fail(err, CommandLine::InputError, line(Texts::inputTooLarge, source));
    case ReadStatus::Failed:
        return fail(err, CommandLine::InputError,
                    fromStdin ? line(Texts::stdinUnreadable) : line(Texts::fileUnreadable, *options->file));
    }

    // The problem list is ignored here. --plain selects the byte substitution, and otherwise a
    // CodeTranslator built on the same table translates.
    const auto translate = [&](const std::string& gbk, std::vector<TranslationProblem>*) {
        return options->plain ? Translator::translate(table, gbk, *options->direction)
                              : CodeTranslator(table).translate(gbk, *options->direction);
    };
    std::string result;
    if (options->utf8) {
        Utf8Translation::Outcome translated = Utf8Translation::translate(table, text, translate);
        // text is empty only when some characters were outside GBK, so the count is at least 1. It
        // is printed twice, before the Chinese half and before the English half. Example: 3 gives
        // "3 个字符… / 3 characters outside GBK could not be kept".
        if (!translated.text)
            return fail(err, CommandLine::InputError,
                        std::to_string(translated.outsideGbk) +
                            line(Texts::outsideGbk, std::to_string(translated.outsideGbk)) +
                            line(Texts::outsideGbkEnglish));
        result = std::move(*translated.text);
    } else {
        // GBK mode passes the bytes as read, with no conversion before or after.
        result = translate(text, nullptr);
    }
    // Nothing reaches standard output before this point, so every failure above leaves it empty.
    if (!writeAll(out, result)) return fail(err, CommandLine::InputError, line(Texts::stdoutUnwritable));
    return CommandLine::Success;
}

int runCommand(const std::vector<std::string>& args, const ReadStdin& readStdin, std::ostream& out, std::ostream& err,
               const std::string& defaultDatabase) {
    // With no arguments the command is empty and ends as an unknown command.
    const std::string command = args.empty() ? std::string() : args[0];
    auto print = [&](const std::string& text) {
        if (writeAll(out, text)) return int(CommandLine::Success);
        return fail(err, CommandLine::InputError, line(Texts::stdoutUnwritable));
    };
    // Covers the whole translate command. Running out of memory and ResultTooLarge from the
    // translator both become an InputError line instead of escaping run().
    try {
        if (command == "--help" || command == "-h") return print(line(Texts::usage));
        if (command == "--version") return print(std::string(BuildConfig::version) + "\n");
        if (command == "translate") return translateCommand(args, readStdin, out, err, defaultDatabase);
    } catch (const std::bad_alloc&) {
        return fail(err, CommandLine::InputError, line(Texts::outOfMemory));
    } catch (const Translator::ResultTooLarge&) {
        return fail(err, CommandLine::InputError, line(Texts::resultTooLarge));
    }
    // Reached for any first argument other than the four handled above, including an empty one.
    err << "zav: " << line(Texts::unknownCommand, command) << '\n';
    return CommandLine::UsageError;
}

}  // namespace

// Accepts the same four first arguments runCommand() handles, so a caller can tell a command from
// a plain editor start.
bool CommandLine::isCommand(int argc, char** argv) {
    if (argc < 2 || !argv[1]) return false;
    const std::string a = argv[1];
    return a == "translate" || a == "--help" || a == "-h" || a == "--version";
}

int CommandLine::run(int argc, char** argv, const std::string& defaultDatabase) {
    std::vector<std::string> args;
    // argv[0], the program path, is dropped, so args[0] is the command word.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // Checked before anything opens a file, which could take descriptor 0.
    const bool stdinOpen = ::fcntl(STDIN_FILENO, F_GETFD) != -1 || errno != EBADF;
    return runCommand(
        args,
        [stdinOpen](std::string& text) { return stdinOpen ? readDescriptor(STDIN_FILENO, text) : ReadStatus::Closed; },
        std::cout, std::cerr, defaultDatabase);
}

// The same commands with caller-supplied streams. Standard input is read from `in` and is never
// reported as closed.
int CommandLine::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                     const std::string& defaultDatabase) {
    return runCommand(
        args, [&in](std::string& text) { return readStream(in, text); }, out, err, defaultDatabase);
}
