#include "CommandLine.h"

#include "BuildConfig.h"
#include "docdb/DocListLoader.h"
#include "platform/TextCodec.h"
#include "translate/CodeTranslator.h"
#include "translate/KeywordTable.h"
#include "translate/Translator.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>

namespace {

// Terminal texts are UTF-8 (u8 literals), not the program's GBK.
constexpr const char* usageText =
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

constexpr const char* prefix = "zav translate: ";

struct Options {
    std::optional<Translator::Direction> direction;
    std::optional<std::string> db;  // native path
    bool utf8 = false;
    bool plain = false;  // the plain substitution instead of the code-aware rule
    std::optional<std::string> file;  // native path; absent or "-" = standard input
};

int fail(std::ostream& err, int code, const std::string& line) {
    err << prefix << line << '\n';
    err.flush();
    return code;
}

// Parses the arguments after "translate"; on a usage error fills `error`.
std::optional<Options> parse(const std::vector<std::string>& args, std::string& error, bool& help) {
    Options o;
    bool positionalOnly = false;
    auto setDirection = [&](Translator::Direction d) {
        if (o.direction && *o.direction != d) {
            error = u8"--to-english 与 --to-chinese 只能选一个 / give only one of --to-english and --to-chinese";
            return false;
        }
        o.direction = d;
        return true;
    };
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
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
                        error = u8"--db 缺少路径 / --db needs a path";
                        return std::nullopt;
                    }
                    o.db = args[++i];
                } else {
                    o.db = a.substr(5);
                }
                if (o.db->empty()) {
                    error = u8"--db 缺少路径 / --db needs a path";
                    return std::nullopt;
                }
            } else {
                error = u8"未知选项 / unknown option: " + a + u8" (zav --help)";
                return std::nullopt;
            }
            continue;
        }
        if (o.file) {
            error = u8"只能给一个文件 / only one FILE may be given: " + a;
            return std::nullopt;
        }
        o.file = a;
    }
    if (!o.direction) {
        error = u8"请指定 --to-english 或 --to-chinese / give --to-english or --to-chinese (zav --help)";
        return std::nullopt;
    }
    return o;
}

// The whole file under its native name; nullopt when it cannot be read.
std::optional<std::string> readNativeFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) return std::nullopt;
    return data;
}

int translateCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                     const std::string& defaultDatabase) {
    std::string error;
    bool help = false;
    const std::optional<Options> options = parse(args, error, help);
    if (help) {
        out << usageText;
        out.flush();
        return CommandLine::Success;
    }
    if (!options) return fail(err, CommandLine::UsageError, error);

    // lib.db: the internal path is GBK; messages show the native name.
    const std::string dbPath = options->db ? utf8_to_gbk(*options->db) : defaultDatabase;
    const std::string dbShown = options->db ? *options->db : gbk_to_utf8(dbPath);
    DocList docs;
    switch (DocListLoader::loadFile(dbPath, docs)) {
    case DocListLoader::Result::Ok:
        break;
    case DocListLoader::Result::MissingFile:
        return fail(err, CommandLine::UsageError, u8"找不到数据库文件 / database not found: " + dbShown);
    case DocListLoader::Result::Unreadable:
        return fail(err, CommandLine::UsageError, u8"无法读取数据库 / cannot read database: " + dbShown);
    }
    KeywordTable table;
    table.build(docs);

    std::string text;
    if (!options->file || *options->file == "-") {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return fail(err, CommandLine::InputError, u8"无法读取标准输入 / cannot read standard input");
    } else {
        std::optional<std::string> read = readNativeFile(*options->file);
        if (!read) return fail(err, CommandLine::InputError, u8"无法读取文件 / cannot read file: " + *options->file);
        text = std::move(*read);
    }

    if (options->utf8) text = utf8_to_gbk(text);
    std::string result = options->plain ? Translator::translate(table, text, *options->direction)
                                        : CodeTranslator(table).translate(text, *options->direction);
    if (options->utf8) result = gbk_to_utf8(result);

    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    out.flush();
    if (!out) return fail(err, CommandLine::InputError, u8"无法写入标准输出 / cannot write standard output");
    return CommandLine::Success;
}

}  // namespace

bool CommandLine::isCommand(int argc, char** argv) {
    if (argc < 2 || !argv[1]) return false;
    const std::string a = argv[1];
    return a == "translate" || a == "--help" || a == "-h" || a == "--version";
}

int CommandLine::run(int argc, char** argv, const std::string& defaultDatabase) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return run(args, std::cin, std::cout, std::cerr, defaultDatabase);
}

int CommandLine::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                     const std::string& defaultDatabase) {
    const std::string command = args.empty() ? std::string() : args[0];
    if (command == "--help" || command == "-h") {
        out << usageText;
        out.flush();
        return Success;
    }
    if (command == "--version") {
        out << BuildConfig::version << '\n';
        out.flush();
        return Success;
    }
    if (command == "translate") return translateCommand(args, in, out, err, defaultDatabase);
    err << "zav: " << u8"未知命令 / unknown command: " << command << '\n';
    return UsageError;
}
