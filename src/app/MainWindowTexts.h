#pragma once
// The main window's fixed texts and its command tables: menus, toolbar,
// pop-up menus. One place for every caption the window shows.
//
// Two encodings live here, kept apart by type: the tables shown by Qt hold
// UTF-8 (u8"" literals, Utf8Literal), the messages handed to PlatformUi or the
// log box are GBK like every other text of the program (plain literals,
// const char*).
#include "platform/Utf8Literal.h"

#include <array>

namespace MainWindowTexts {

// Every command a menu item, toolbar button or pop-up item can carry.
enum class Command {
    None,  // toolbar separator: does nothing
    NewSketch,
    Save,
    SaveAs,
    Open,
    Cut,
    Copy,
    Paste,
    Redo,
    Undo,
    ToEnglish,
    ToChinese,
    UpdateDocs,
    ProvideDocs,
    UploadToCloud,
    MyCode,
    ClearArduinoPath,
    OfficialSite,
    UserDocs,
    VersionCheck,
    Support,
    ChatGroup,
    SyncCode,
    CloseCurrentTab,
    CloseAllTabs,
    NextTab,
    PreviousTab,
    ClearLog,
    Find,
    Replace,
    FindNext,
    FindPrevious,
    GoToLine,
};

// ---- shown by Qt (UTF-8) ----
inline constexpr Utf8Literal windowTitle = u8"ZAV - 方便免费Arduino编辑器";
inline constexpr Utf8Literal startPageTitle = u8"起始页";
// The bar offering a newer version at start-up (VersionBar).
inline constexpr Utf8Literal versionBarOpen = u8"前往官网";
inline constexpr Utf8Literal versionBarLater = u8"以后再说";

struct MenuItem {
    Utf8Literal menu;  // menu bar title, or the pop-up menu's name
    Utf8Literal text;
    Command command;
};

// The menu bar, in order; a new menu starts where the title changes.
inline constexpr std::array<MenuItem, 26> menuBar{{
    {u8"文件", u8"新建", Command::NewSketch},
    {u8"文件", u8"保存", Command::Save},
    {u8"文件", u8"另存为", Command::SaveAs},
    {u8"文件", u8"打开", Command::Open},
    {u8"编辑", u8"剪切", Command::Cut},
    {u8"编辑", u8"复制", Command::Copy},
    {u8"编辑", u8"粘贴", Command::Paste},
    {u8"编辑", u8"重复", Command::Redo},
    {u8"编辑", u8"撤销", Command::Undo},
    {u8"编辑", u8"查找", Command::Find},
    {u8"编辑", u8"替换", Command::Replace},
    {u8"编辑", u8"查找下一个", Command::FindNext},
    {u8"编辑", u8"查找上一个", Command::FindPrevious},
    {u8"编辑", u8"转到行", Command::GoToLine},
    {u8"处理", u8"编译原生", Command::ToEnglish},
    {u8"处理", u8"还原中文", Command::ToChinese},
    {u8"云库", u8"更新文档", Command::UpdateDocs},
    {u8"云库", u8"提供文档", Command::ProvideDocs},
    {u8"社区", u8"上传云端", Command::UploadToCloud},
    {u8"社区", u8"我的代码", Command::MyCode},
    {u8"其他", u8"清空Arduino路径", Command::ClearArduinoPath},
    {u8"其他", u8"官方网站", Command::OfficialSite},
    {u8"其他", u8"操作文档", Command::UserDocs},
    {u8"其他", u8"版本更新", Command::VersionCheck},
    {u8"其他", u8"支持作者", Command::Support},
    {u8"其他", u8"交流群", Command::ChatGroup},
}};

// Menu-bar mnemonics: Alt + the letter opens the menu (the title shows
// "文件(&F)"; the menu's object name stays the plain title).
struct MenuMnemonic {
    Utf8Literal menu;
    char letter;
};
inline constexpr std::array<MenuMnemonic, 6> menuMnemonics{{
    {u8"文件", 'F'},
    {u8"编辑", 'E'},
    {u8"处理", 'P'},
    {u8"云库", 'L'},
    {u8"社区", 'C'},
    {u8"其他", 'O'},
}};

inline constexpr std::array<MenuItem, 2> tabMenu{{
    {u8"子夹管理", u8"关闭当前", Command::CloseCurrentTab},
    {u8"子夹管理", u8"关闭所有", Command::CloseAllTabs},
}};

// Commands reached by their keys only (no menu item, no button).
inline constexpr std::array<MenuItem, 2> keyCommands{{
    {u8"", u8"下一个标签页", Command::NextTab},
    {u8"", u8"上一个标签页", Command::PreviousTab},
}};

// The submenu of 文件 with the sketches opened or saved last, and its item
// that empties it.
inline constexpr Utf8Literal recentMenuTitle = u8"最近打开";
inline constexpr Utf8Literal recentClearItem = u8"清空列表";

inline constexpr std::array<MenuItem, 1> logMenu{{
    {u8"日志操作", u8"清空日志", Command::ClearLog},
}};

struct ToolButton {
    Utf8Literal text;  // nullptr: separator
    Utf8Literal tip;   // nullptr: no tip of its own
    Command command;
};

// Toolbar "工具条1": button n is toolbar[n - 1]. The tips are shown exactly as
// written here.
inline constexpr std::array<ToolButton, 13> toolbar{{
    {u8"新建", u8"新建(Ctlr+N)", Command::NewSketch},
    {u8"保存", nullptr, Command::Save},
    {nullptr, nullptr, Command::None},
    {u8"剪切", u8"剪切(Crl+X)", Command::Cut},
    {u8"复制", u8"复制(Ctrl+C)", Command::Copy},
    {u8"粘贴", u8"粘贴(Ctrl+V)", Command::Paste},
    {nullptr, nullptr, Command::None},
    {u8"重复", u8"重复", Command::Redo},
    {u8"撤销", u8"撤销", Command::Undo},
    {nullptr, nullptr, Command::None},
    {u8"编译原生", u8"转英文", Command::ToEnglish},
    {u8"上传云端", nullptr, Command::UploadToCloud},
    {u8"同步代码", nullptr, Command::SyncCode},
}};
// Keys of the commands. Editor keys act while the editor has the keyboard
// focus (they are the editor's keys in the command tables); the others act
// anywhere in the main window.
struct CommandKey {
    Command command;
    const char* key;  // QKeySequence text
    bool editorOnly;
};
// A command may have several keys (the first is the one menus show).
inline constexpr std::array<CommandKey, 16> commandKeys{{
    {Command::NewSketch, "Ctrl+N", false},
    {Command::Save, "Ctrl+S", true},
    {Command::SaveAs, "Ctrl+Shift+S", false},
    {Command::Open, "Ctrl+O", false},
    {Command::CloseCurrentTab, "Ctrl+W", false},
    {Command::NextTab, "Ctrl+Tab", false},
    {Command::NextTab, "Ctrl+PgDown", false},
    {Command::PreviousTab, "Ctrl+Shift+Tab", false},
    {Command::PreviousTab, "Ctrl+PgUp", false},
    {Command::ToEnglish, "F5", true},
    {Command::ToChinese, "F6", true},
    {Command::Find, "Ctrl+F", false},
    {Command::Replace, "Ctrl+H", false},
    {Command::FindNext, "F3", false},
    {Command::FindPrevious, "Shift+F3", false},
    {Command::GoToLine, "Ctrl+G", false},
}};

// ---- program texts (GBK) ----
inline constexpr const char* closeQuestion = "确定要关闭程序吗";
inline constexpr const char* closeCaption = "提示";
inline constexpr const char* fontFailedMessage = "抱歉,字体安装失败!";
// The browser could not be started: this + the address, in the log box.
inline constexpr const char* browserFailedLog = "无法启动浏览器，请手动打开：";
inline constexpr const char* translatedLogLine = "编译完成";
// A text whose characters outside GBK could not all be kept through the
// translation: start + how many + end; the text stays as it was.
inline constexpr const char* notTranslatedLogStart = "未翻译：";
inline constexpr const char* notTranslatedLogEnd = " 个 GBK 以外的字符（如表情符号）无法原样保留，代码没有改动";
// 同步代码 on the start page.
inline constexpr const char* noSketchForHandoffMessage = "请先打开或新建一个代码标签页";
inline constexpr const char* chatGroupQuery = "/?_wv=1027&k=";

}  // namespace MainWindowTexts
