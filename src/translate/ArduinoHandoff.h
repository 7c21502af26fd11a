#pragma once
// Handing the current sketch to the Arduino IDE (toolbar "同步代码"), and
// forgetting the chosen installation (menu "清空Arduino路径").
//
// handOff(): the launcher path comes from lib.db's config table, or, the
// first time, from a folder the user chooses (the folder must hold the
// launcher ArduinoLauncher::fileName; its full path is stored). Then the debug
// folder is made, the current tab is translated to English (the
// `translateToEnglish` callback, which logs "编译完成" and returns the
// translation, UTF-8; the editor keeps the Chinese text), the text is written
// to debugDir/debug.ino as UTF-8 without byte-order mark, the launcher is
// started detached with the sketch path as its one argument, and the log
// says where the sketch went. A launcher that does not start is reported.
//
// Differences from the plain "start it anyway" behaviour: when debug.ino
// cannot be written the user is told and the IDE is not started (it would
// open a stale or missing sketch); clearing the path also forgets the copy
// held in memory, so the next hand-off asks for the folder again.
//
// Runs on the GUI thread. Each lib.db access (ConfigStore) takes and releases
// the SQLite layer's lock by itself; none is held while the translation runs
// or the process starts.
#include "docdb/ConfigStore.h"
#include "platform/PlatformUi.h"
#include "platform/Utf8Literal.h"

#include <functional>
#include <optional>
#include <string>

class ArduinoHandoff {
public:
    // The English text (UTF-8), or nullopt when it could not be made (the
    // callback has told the user why).
    using TranslateToEnglish = std::function<std::optional<std::string>()>;
    // A line for the log box, UTF-8 (it may name a folder GBK cannot).
    using AppendLog = std::function<void(const std::string&)>;

    enum class Result {
        Started,           // debug.ino written, launcher started
        MissingDatabase,   // lib.db is gone: the message was shown; the caller ends the program
        ConfigUnreadable,  // logged DocListLoader::unreadableLogLine; nothing changed
        Cancelled,         // the folder dialog was cancelled; nothing changed
        LauncherMissing,   // the chosen folder has no launcher: told; nothing stored
        StoreFailed,       // the path could not be stored: told
        DebugDirFailed,    // the debug folder could not be made: told; nothing translated
        WriteFailed,       // debug.ino could not be written: told; the IDE was not started
        StartFailed,       // the launcher did not start (missing, not executable): told
        NotTranslated,     // the translation could not be made: nothing written, the IDE not started
    };

    // Where it works (file-system paths): the program's lib.db and its debug
    // folder.
    struct Paths {
        std::string databaseFile;
        std::string debugDir;             // no trailing separator
        std::string debugSketch() const;  // debugDir/debug.ino
    };

    ArduinoHandoff(PlatformUi& ui, Paths paths, TranslateToEnglish translateToEnglish, AppendLog appendLog);

    Result handOff();
    // "清空Arduino路径": deletes the stored path and forgets the one in memory.
    // Shows ConfigStore::clearedMessage, or logs ConfigStore::clearFailedLogLine.
    bool clearArduinoPath();

    // The launcher path held in memory for the rest of the run.
    const std::string& arduinoPath() const { return arduinoPath_; }

    // Texts of the user messages.
    static std::string missingDatabaseMessage();
    static std::string launcherMissingMessage();
    static constexpr const char* missingDatabaseCaption = "异常提示";
    static constexpr const char* chooseFolderTitle = "请选择您的Arduino安装目录";
    static constexpr const char* storeFailedMessage = "抱歉，保存路径失败！";
    static constexpr const char* debugDirFailedMessage = "抱歉，debug目录创建失败！";
    static constexpr const char* writeFailedMessage = "抱歉，debug.ino文件写入失败，未启动Arduino！";
    // start + launcher path + end.
    // UTF-8, as they are joined with a path.
    static constexpr Utf8Literal startFailedMessageStart = u8"无法启动Arduino：";
    static constexpr Utf8Literal startFailedMessageEnd =
        u8"\n请确认该文件存在并且可以执行，或用“其他 → 清空Arduino路径”重新选择。";
    // Logged after the launcher started: + path of debug.ino.
    static constexpr Utf8Literal handedLogPrefix = u8"已交给Arduino：";

private:
    PlatformUi& ui_;
    Paths paths_;
    ConfigStore config_;
    TranslateToEnglish translateToEnglish_;
    AppendLog appendLog_;
    std::string arduinoPath_;
};
