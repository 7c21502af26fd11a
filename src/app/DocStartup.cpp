/*
 * Loads the documentation list at start-up and turns each loader result into one of three
 * outcomes: a success, a missing file, or a message box plus a log line that leaves the list
 * empty. what() holds the GBK reason for each failure, and failureMessage() converts it to UTF-8
 * and adds the file path and the common note. load() tries again only while the user chooses to
 * retry a locked file.
 */
#include "DocStartup.h"

#include "docdb/SqliteDb.h"
#include "platform/PlatformUi.h"
#include "platform/TextCodec.h"

namespace {

using Result = DocListLoader::Result;

std::string what(Result result) {
    switch (result) {
    case Result::Ok:
    case Result::MissingFile: return std::string();
    case Result::Damaged:
        return "本地文档数据库已损坏，文档没有加载。\r\n\r\n"
               "请用菜单“云库 → 更新文档”从服务器重新下载文档；如果仍然不行，请重新安装 ZAV。";
    case Result::WrongSchema:
        return "本地文档数据库的结构不对（缺少文档表，或表的列不对），文档没有加载。\r\n\r\n"
               "请重新安装 ZAV，换回完好的数据库文件。";
    case Result::Unreadable:
        return "无法读取本地文档数据库，文档没有加载。\r\n\r\n"
               "请检查这个文件的读写权限和所在的磁盘；如果仍然不行，请重新安装 ZAV。";
    case Result::Refused:
        return "本地文档数据库的内容异常（行数过多或读取时间过长），为了安全已拒绝加载。\r\n\r\n"
               "请用菜单“云库 → 更新文档”从服务器重新下载文档，或重新安装 ZAV。";
    case Result::Locked:
        // The wait is shown in whole seconds because busyTimeoutMs is divided by 1000 with integer
        // division, so 2500 would read 2.
        return "本地文档数据库正被其他程序占用，等了 " + std::to_string(SqliteDb::busyTimeoutMs / 1000) +
               " 秒仍未释放，文档没有加载。";
    }
    // Reached only for a value outside the listed results, which then gets no message.
    return std::string();
}

}  // namespace

DocStartup::DocStartup(PlatformUi& ui, AppendLog appendLog) : ui_(ui), appendLog_(std::move(appendLog)) {}

std::string DocStartup::failureMessage(Result result, const std::string& path) {
    std::string text = what(result);
    if (text.empty()) return text;
    // Only the GBK pieces go through gbk_to_utf8; path is inserted between them without
    // conversion.
    return gbk_to_utf8(text + "\r\n\r\n文件：") + path +
           gbk_to_utf8(std::string("\r\n\r\n") + withoutDocumentationNote);
}

DocStartup::Outcome DocStartup::load(const std::string& databaseDir, DocList& docs) {
    return load(databaseDir, docs, DocListLoader::Limits());
}

DocStartup::Outcome DocStartup::load(const std::string& databaseDir, DocList& docs,
                                     const DocListLoader::Limits& limits) {
    const std::string path = DocListLoader::databasePath(databaseDir);
    for (;;) {
        // Each try starts from an empty list, so rows from an earlier failed try never carry over
        // into a retry.
        docs.clear();
        const Result result = DocListLoader::load(databaseDir, docs, limits);
        if (result == Result::Ok) return Outcome::Loaded;
        if (result == Result::MissingFile) return Outcome::Missing;
        // A failed load may have appended rows before it failed; clearing here keeps the rule that
        // any failure leaves docs empty.
        docs.clear();
        if (result == Result::Locked) {
            // The other program may be done in a moment: let the user retry.
            const std::string question = gbk_to_utf8(what(result) + "\r\n\r\n文件：") + path +
                                         gbk_to_utf8(
                                             "\r\n\r\n请关闭正在使用它的程序（例如另一个 ZAV），然后按“确定”重试；"
                                             "按“取消”则不加载文档，继续启动。");
            if (ui_.messageBoxUtf8(question, caption, PlatformUi::Icon::Warning, PlatformUi::Buttons::OkCancel) ==
                PlatformUi::Answer::Ok)
                continue;
            appendLog_(DocListLoader::unreadableLogLine);
            return Outcome::WithoutDocumentation;
        }
        ui_.messageBoxUtf8(failureMessage(result, path), caption, PlatformUi::Icon::Error);
        appendLog_(DocListLoader::unreadableLogLine);
        return Outcome::WithoutDocumentation;
    }
}
