#include "SketchFile.h"

#include "translate/Translator.h"

#include <ctime>
#include <random>

namespace {

// Only "/" separates: a GBK trail byte is never 0x2F (it can be 0x5C, "\\").
std::size_t lastSeparator(const std::string& path) { return path.rfind('/'); }

std::string lastComponent(const std::string& path) {
    const std::size_t sep = lastSeparator(path);
    return sep == std::string::npos ? path : path.substr(sep + 1);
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
    // Every ".ino", then every ".c", goes whatever its letter case, by the
    // translator's own substitution (GBK characters are stepped over whole).
    return Translator::substitute(Translator::substitute(lastComponent(path), ".ino", ""), ".c", "");
}

std::string SketchFile::offeredName(int tabIndex, int draw) {
    return std::string(newTitle) + "_" + std::to_string(tabIndex) + std::to_string(draw);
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
