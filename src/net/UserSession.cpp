#include "net/UserSession.h"

#include "platform/IniFile.h"

#include <utility>

namespace {
const char* const section = "login";
const char* const tokenKey = "token";
}  // namespace

UserSession::UserSession(std::string ini_path) : iniPath_(std::move(ini_path)) {}

void UserSession::load_token() { set_token(IniFile::read(iniPath_, section, tokenKey)); }

std::string UserSession::token() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return token_;
}

void UserSession::set_token(const std::string& token) {
    std::lock_guard<std::mutex> lock(mutex_);
    token_ = token;
}

bool UserSession::is_logged_in() const { return !token().empty(); }

void UserSession::end_session() {
    set_token(std::string());
    IniFile::write(iniPath_, section, tokenKey, std::string());
}
