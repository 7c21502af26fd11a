#include "SketchFile.h"

#include "platform/AsciiCase.h"

#include <string_view>

#include <ctime>
#include <random>

namespace {

// Only "/" separates: neither a UTF-8 byte of a longer character nor a GBK
// trail byte is ever 0x2F (a GBK trail byte can be 0x5C, "\\").
std::size_t lastSeparator(const std::string& path) { return path.rfind('/'); }

std::string lastComponent(const std::string& path) {
    const std::size_t sep = lastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Every occurrence of `word`, ignoring ASCII letter case, left to right.
// `word` starts with ".", which is never a byte of a longer character in
// UTF-8 or GBK, so a match always starts and ends on character boundaries.
std::string withoutEvery(const std::string& s, std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (AsciiCase::equal(std::string_view(s).substr(i, word.size()), word)) {
            i += word.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string SketchFile::templateText() {
    return "函数 设置() {\r\n"
           "  // 把你的安装代码放在这里，只运行一次:\r\n"
           "\r\n"
           "}\r\n"
           "\r\n"
           "函数 回路() {\r\n"
           "  // 把你的主要代码放在这里，反复运行:\r\n"
           "\r\n"
           "}";
}

std::string SketchFile::titleForPath(const std::string& path) {
    return withoutEvery(withoutEvery(lastComponent(path), ".ino"), ".c");
}

std::string SketchFile::offeredName(int tabIndex, int draw) {
    return newTitle.str() + "_" + std::to_string(tabIndex) + std::to_string(draw);
}

int SketchFile::drawForTime(int mmss) {
    std::minstd_rand generator(static_cast<unsigned>(mmss) + 1u);
    return std::uniform_int_distribution<int>(100, 999)(generator);
}

int SketchFile::currentMinutesSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_min * 100 + local.tm_sec;
}

std::string SketchFile::withFilterExtension(const std::string& path, int selectedFilter) {
    if (path.empty() || lastComponent(path).find('.') != std::string::npos) return path;
    return path + (selectedFilter == 0 ? ".ino" : defaultExtension);
}

bool SketchFile::isSketchFileName(const std::string& name) { return endsWith(name, ".ino") || endsWith(name, ".c"); }
