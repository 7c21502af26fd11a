/*
 * Runs the hand-off as a chain of checks; each failing step shows or logs its own message and
 * returns a distinct Result, so the caller only reacts to the value. The launcher path is held in
 * arduinoPath_: the ConfigStore refreshes it on every hand-off, and the folder chooser sets it
 * only after the chosen launcher exists and has been stored. clearArduinoPath empties both the
 * stored row and the held copy.
 */
#include "ArduinoHandoff.h"

#include "BuildConfig.h"
#include "docdb/DocListLoader.h"
#include "platform/ArduinoLauncher.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <cstdlib>

namespace {
// Host name of the official web site ("http://host/path" -> "host"); the
// environment variable ZAV_OFFICIAL_SITE overrides the built-in address.
std::string officialHost() {
    // An empty ZAV_OFFICIAL_SITE counts as unset. Without "://" the whole text is kept as host and
    // path, and only the part before the first '/' remains.
    const char* env = std::getenv("ZAV_OFFICIAL_SITE");
    std::string site = env && *env ? env : BuildConfig::officialSite;
    const auto scheme = site.find("://");
    if (scheme != std::string::npos) site.erase(0, scheme + 3);
    const auto slash = site.find('/');
    if (slash != std::string::npos) site.erase(slash);
    return site;
}
}  // namespace

std::string ArduinoHandoff::Paths::debugSketch() const { return debugDir + FileSystem::separator + "debug.ino"; }

ArduinoHandoff::ArduinoHandoff(PlatformUi& ui, Paths paths, TranslateToEnglish translateToEnglish, AppendLog appendLog)
    : ui_(ui),
      paths_(std::move(paths)),
      config_(paths_.databaseFile),
      translateToEnglish_(std::move(translateToEnglish)),
      appendLog_(std::move(appendLog)) {}

std::string ArduinoHandoff::missingDatabaseMessage() {
    return "数据库文件丢失，请打开" + officialHost() + "下载最新版本";
}

std::string ArduinoHandoff::launcherMissingMessage() {
    return std::string("从该目录下没有找到") + ArduinoLauncher::fileName + "文件，请重新选择！";
}

ArduinoHandoff::Result ArduinoHandoff::handOff() {
    // Checked before any config access, because ConfigStore works on this same database file.
    if (!FileSystem::fileExists(paths_.databaseFile)) {
        ui_.messageBox(missingDatabaseMessage(), missingDatabaseCaption, PlatformUi::Icon::Error);
        return Result::MissingDatabase;
    }
    // The stored row wins over the copy in memory; with no row the copy stays.
    if (!config_.read(arduinoPath_)) {
        // The log line is GBK and is converted, because appendLog_ takes UTF-8.
        appendLog_(gbk_to_utf8(DocListLoader::unreadableLogLine));
        return Result::ConfigUnreadable;
    }

    if (arduinoPath_.empty()) {
        const std::string folder = ui_.chooseFolder(chooseFolderTitle);
        if (folder.empty()) return Result::Cancelled;
        std::string launcher = folder;
        // chooseFolder returned a non-empty path, so back() is valid; a separator is added only
        // when the folder does not already end in one.
        if (launcher.back() != FileSystem::separator) launcher += FileSystem::separator;
        launcher += ArduinoLauncher::fileName;
        if (!FileSystem::fileExists(launcher)) {
            ui_.messageBox(launcherMissingMessage(), PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
            return Result::LauncherMissing;
        }
        // The held copy changes only after the store succeeds, so a failure leaves the stored path
        // and the held path both empty.
        if (!config_.store(launcher)) {
            ui_.messageBox(storeFailedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
            return Result::StoreFailed;
        }
        arduinoPath_ = launcher;
    }

    // Comes before the translation, so a folder that cannot be made costs no translation.
    if (!FileSystem::directoryExists(paths_.debugDir) && !FileSystem::makePath(paths_.debugDir)) {
        ui_.messageBox(debugDirFailedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return Result::DebugDirFailed;
    }

    const std::optional<std::string> english = translateToEnglish_();
    // Shows nothing here, because the callback has already told the user why.
    if (!english) return Result::NotTranslated;
    const std::string sketch = paths_.debugSketch();
    // writeFileAtomic leaves any old debug.ino in place when the write fails.
    if (!FileSystem::writeFileAtomic(sketch, *english)) {
        ui_.messageBox(writeFailedMessage, PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return Result::WriteFailed;
    }

    // The sketch path is one argument whatever blanks the run directory holds;
    // the IDE inherits the program's working directory.
    if (!ui_.startProcess(arduinoPath_, {sketch})) {
        // The path is joined in UTF-8 so names GBK cannot hold show unchanged; arduinoPath_ is
        // kept, so the next hand-off tries the same launcher until the path is cleared.
        ui_.messageBoxUtf8(startFailedMessageStart.str() + arduinoPath_ + startFailedMessageEnd.str(),
                           PlatformUi::defaultCaption, PlatformUi::Icon::Warning);
        return Result::StartFailed;
    }
    appendLog_(handedLogPrefix.str() + sketch);
    return Result::Started;
}

bool ArduinoHandoff::clearArduinoPath() {
    // On failure the held copy is kept, so this run keeps using the old launcher.
    if (!config_.clear()) {
        appendLog_(gbk_to_utf8(ConfigStore::clearFailedLogLine));
        return false;
    }
    arduinoPath_.clear();
    ui_.messageBox(ConfigStore::clearedMessage);
    return true;
}
