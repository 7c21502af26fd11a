#pragma once
// The one configuration value of lib.db: the path of the Arduino launcher,
// in table config, column arduino_path, stored as the file system names it.
//
// Every call opens lib.db anew (create mode 0: a missing file is never
// created) and runs under the SQLite layer's one-user rule.
#include <string>

class ConfigStore {
public:
    explicit ConfigStore(std::string databasePath) : path_(std::move(databasePath)) {}

    // "select * from config": the last row's column 0 is written to `value`;
    // with no row (or an unreadable table) `value` is left as it was. Returns
    // true when the statement could be run.
    bool read(std::string& value) const;
    // Stores the launcher path. Adds the row when config has none (so a path
    // chosen after a clear is kept). True on success.
    bool store(const std::string& launcherPath) const;
    // "delete from config". True on success; the caller shows "清空完成" or logs
    // clearFailedLogLine.
    bool clear() const;

    static constexpr const char* clearedMessage = "清空完成";
    static constexpr const char* clearFailedLogLine = "抱歉，本地数据库异常，清空失败！";

private:
    std::string path_;
};
