#pragma once
// The login token of this run and where it is kept (user.ini, section
// "login", key "token"). Only what the web service calls need; the login
// window adds the user name, the remembered password and the login gate.
//
// Thread-safe: the documentation synchronisation reads the token on worker
// threads and may end the session there while the GUI thread uses it.
#include <mutex>
#include <string>

class UserSession {
public:
    // `ini_path`: user.ini (GBK path).
    explicit UserSession(std::string ini_path);

    const std::string& ini_path() const { return iniPath_; }

    // Token from user.ini; empty when the file or key is missing.
    void load_token();
    std::string token() const;
    void set_token(const std::string& token);  // memory only
    bool is_logged_in() const;
    // The token is emptied in memory and written empty to user.ini.
    void end_session();

private:
    const std::string iniPath_;
    mutable std::mutex mutex_;
    std::string token_;
};
