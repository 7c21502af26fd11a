#pragma once
// A fresh directory under /tmp for one test, removed with everything in it
// when the object goes. path() has no trailing separator; the name can carry
// a Chinese suffix (given as UTF-8) to exercise non-ASCII paths.
#include "platform/Utf8Literal.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir {
public:
    explicit TempDir(const std::string& utf8Suffix = "") {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zavtest-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        base_ = made ? made : tmpl;
        dir_ = base_;
        if (!utf8Suffix.empty()) {
            dir_ = base_ + "/" + utf8Suffix;
            std::filesystem::create_directories(dir_);
        }
    }
    explicit TempDir(Utf8Literal utf8Suffix) : TempDir(utf8Suffix.str()) {}
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Native (UTF-8) path.
    const std::string& path() const { return dir_; }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    std::string file(Utf8Literal name) const { return file(name.str()); }

private:
    std::string base_;
    std::string dir_;
};
