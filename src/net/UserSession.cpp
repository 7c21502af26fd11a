/*
 * Keeps the login token in memory under a mutex and mirrors it, the user name and a scrambled
 * password into the "login" section of user.ini. Each disk write goes through writeKey as an
 * owner-only file. gate and open_pending_window pass a window to open between the request that
 * needed a login and the login that followed.
 */
#include "net/UserSession.h"

#include "net/PasswordScramble.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"

#include <utility>

namespace {
const char* const section = "login";
const char* const tokenKey = "token";
const char* const userNameKey = "username";
const char* const passwordKey_ = "password";
}  // namespace

UserSession::UserSession(std::string ini_path) : iniPath_(std::move(ini_path)) {}

bool UserSession::writeKey(const char* key, const std::string& value) const {
    // Every key is written owner-only, whichever key it is.
    return IniFile::write(iniPath_, section, key, value, FileSystem::Access::OwnerOnly);
}

// This goes through set_token, so even the start-up read takes the lock.
void UserSession::load_token() { set_token(IniFile::read(iniPath_, section, tokenKey)); }

std::string UserSession::token() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // This returns a copy made under the lock, so a worker never sees a token half replaced by the
    // GUI thread.
    return token_;
}

void UserSession::set_token(const std::string& token) {
    std::lock_guard<std::mutex> lock(mutex_);
    token_ = token;
}

bool UserSession::is_logged_in() const { return !token().empty(); }

void UserSession::end_session() {
    // The memory is cleared first, so other threads see the logout even if the user.ini write
    // fails.
    set_token(std::string());
    writeKey(tokenKey, std::string());
}

UserSession::StoredLogin UserSession::stored_login() const {
    StoredLogin stored;
    stored.user_name = IniFile::read(iniPath_, section, userNameKey);
    const std::string scrambled = IniFile::read(iniPath_, section, passwordKey_);
    // An empty stored value stays an empty password without being unscrambled.
    if (!scrambled.empty()) stored.password = unscramble_password(scrambled, passwordKey);
    return stored;
}

bool UserSession::accept_login(const std::string& user_name, const std::string& token, bool remember_password,
                               const std::string& password) {
    if (token.empty()) return false;
    // A line break would split the user.ini line and forge other keys.
    for (unsigned char c : token)
        if (c < 0x20 || c == 0x7F) return false;
    // The token is kept in memory before any write, so a failed write still leaves this run logged
    // in.
    set_token(token);
    userName_ = user_name;
    writeKey(userNameKey, user_name);
    writeKey(tokenKey, token);
    if (remember_password) writeKey(passwordKey_, scramble_password(password, passwordKey));
    return true;
}

void UserSession::gate(std::function<void()> open_target, const std::function<void()>& open_login) {
    if (is_logged_in()) {
        open_target();
        return;
    }
    // The target is kept after the login window opens and is not cleared by open_pending_window.
    pending_ = std::move(open_target);
    open_login();
}

void UserSession::open_pending_window() const {
    if (pending_) pending_();
}
