#include "FileSystem.h"

#include "AsciiCase.h"
#include "TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// The file a write to `native` really changes: symbolic links are followed
// (relative targets from the link's own folder), so saving through a link
// updates the linked sketch instead of replacing the link with a copy. A
// dangling link resolves to the file it names, which the write creates.
// Gives up after 40 links, as the kernel does, and writes the last name.
std::string followLinks(std::string native) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(native.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
        target.resize(static_cast<size_t>(n));
        if (target.front() != '/') {
            const size_t slash = native.rfind('/');
            if (slash != std::string::npos) target = native.substr(0, slash + 1) + target;
        }
        native = target;
    }
    return native;
}

}  // namespace

bool FileSystem::fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::directoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileSystem::makePath(const std::string& path) {
    if (path.empty()) return false;
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            std::string part = path.substr(0, pos);
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
    }
    return directoryExists(path);
}

std::optional<std::string> FileSystem::readFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) return std::nullopt;
    return data;
}

bool FileSystem::writeFileAtomic(const std::string& path, const std::string& bytes, std::string* error, Access access) {
    // The temporary file is made next to the real file, so the rename stays
    // within one file system even when a link points elsewhere.
    const std::string target = followLinks(path);
    std::string tmp = target + ".zav-tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    auto fail = [&](int err) {
        if (error) *error = utf8_to_gbk(std::strerror(err));
        return false;
    };
    if (fd < 0) return fail(errno);
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(err);
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    // Keep the permissions of the file being replaced (the executable bit of
    // a script, a group-writable sketch), or the usual ones for a new file.
    // An owner-only file is 0600 whatever it was; the temporary file is
    // created 0600, so it is never readable by others, not even for a moment.
    struct stat st {};
    mode_t mode = access == Access::OwnerOnly ? 0600 : ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail(err);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail(err);
    }
    return true;
}

std::vector<std::string> FileSystem::listFiles(const std::string& dir, const std::vector<std::string>& extensions) {
    // Each name with its sort key: its GBK form, where characters GBK lacks
    // keep their own bytes.
    std::vector<std::pair<std::string, std::string>> keyed;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return {};
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        struct stat st {};
        if (::stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const auto dot = name.rfind('.');
        if (dot == std::string::npos) continue;
        const std::string ext = name.substr(dot);
        if (std::none_of(extensions.begin(), extensions.end(),
                         [&](const std::string& want) { return AsciiCase::equal(ext, want); }))
            continue;
        std::string key;
        for (const Utf8Piece& piece : utf8_to_gbk_pieces(name)) key += piece.text;
        keyed.emplace_back(std::move(key), std::move(name));
    }
    ::closedir(d);
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> names;
    for (auto& k : keyed) names.push_back(std::move(k.second));
    return names;
}

std::string FileSystem::executableDirectory() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<size_t>(n));
    auto slash = exe.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : exe.substr(0, slash);
    return dir;
}

bool FileSystem::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }
