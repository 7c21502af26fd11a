#pragma once
// The logged-in user of this run: the token, the user name and the window
// waiting for a login, kept in memory and in user.ini (section "login": keys
// "username", "token" and "password", the last one scrambled, see
// PasswordScramble.h).
//
// user.ini is always written readable by its owner only (0600): it holds a
// live token and a recoverable password. Its folder is created when missing.
// A write that fails leaves the session in memory valid for this run.
//
// Thread-safety: the token may be read and the session ended on any thread
// (the documentation synchronisation runs on workers); the user name, the
// pending window and the gate belong to the GUI thread.
#include <functional>
#include <mutex>
#include <string>

class UserSession {
public:
    // `ini_path`: user.ini (GBK path).
    explicit UserSession(std::string ini_path);

    const std::string& ini_path() const { return iniPath_; }

    // Start-up: the token from user.ini; empty when the file or key is missing.
    void load_token();
    std::string token() const;
    void set_token(const std::string& token);  // memory only
    bool is_logged_in() const;
    // The token is emptied in memory and written empty to user.ini; the user
    // name and the remembered password stay.
    void end_session();

    // What the login window starts with: the stored user name and the
    // unscrambled remembered password (empty when its check tag differs).
    struct StoredLogin {
        std::string user_name;
        std::string password;
    };
    StoredLogin stored_login() const;

    // A successful login answer. An empty token, or one with control
    // characters (a line break would forge user.ini lines), is no login:
    // nothing is stored and false comes back. Otherwise token and user name are kept in
    // memory and written to user.ini, with the scrambled password when
    // `remember_password` (an earlier remembered password stays otherwise).
    bool accept_login(const std::string& user_name, const std::string& token, bool remember_password,
                      const std::string& password);
    const std::string& user_name() const { return userName_; }

    // The login gate: logged in, `open_target` runs at once; otherwise it is
    // remembered as the pending window and `open_login` runs.
    void gate(std::function<void()> open_target, const std::function<void()>& open_login);
    // After a successful login: opens the pending window, if a gate ever set
    // one. It stays set, so a later login opens the same window again.
    void open_pending_window() const;
    bool has_pending_window() const { return static_cast<bool>(pending_); }

private:
    bool writeKey(const char* key, const std::string& value) const;

    const std::string iniPath_;
    mutable std::mutex mutex_;
    std::string token_;
    std::string userName_;
    std::function<void()> pending_;
};
