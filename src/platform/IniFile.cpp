/*
 * Reads and edits INI text in a file by splitting it into lines and classifying each line with
 * sectionName and keyValue. Reads scan every line and track whether the current section matches.
 * Writes load the existing lines (none when the file cannot be read), apply setKey once per entry
 * in order, join the lines with CRLF, make the parent directory and hand the text to
 * FileSystem::writeFileAtomic. Nothing is cached, so every call sees the file as it is on disk.
 */
#include "IniFile.h"

#include "AsciiCase.h"
#include "FileSystem.h"

#include <vector>

namespace {

// Strips spaces and tabs from both ends and a trailing carriage return; other whitespace, such as
// a form feed, stays.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// A trailing newline adds no empty last line: "a\n" gives {"a"}, "a\n\nb" gives {"a", "", "b"},
// and empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = nl + 1;
    }
    return lines;
}

// "[name]" -> name; anything else -> nullptr result (false).
bool sectionName(const std::string& line, std::string& name) {
    std::string t = trim(line);
    // After trimming, the line must start with '['; text after the first ']' is ignored, so "[net]
    // ; note" names net, and "[]" names the empty section.
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    name = trim(t.substr(1, close - 1));
    return true;
}

bool keyValue(const std::string& line, std::string& key, std::string& value) {
    std::string t = trim(line);
    // Only ';' starts a comment; a '#' line holding '=' is read as a key.
    if (t.empty() || t[0] == ';') return false;
    // Splits at the first '=', so a value may hold '=': "url = a=b" gives key url and value a=b.
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = trim(t.substr(0, eq));
    value = trim(t.substr(eq + 1));
    return true;
}

// Accepts either separator; a bare file name gives an empty directory, which write treats as
// nothing to create.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Sets key=value in `section` of the file's lines: replaces the key's line,
// or adds it after the section's last non-blank line, or adds the section.
void setKey(std::vector<std::string>& lines, const std::string& section, const std::string& key,
            const std::string& value) {
    const std::string entry = key + "=" + value;
    bool inSection = false, done = false;
    size_t sectionEnd = std::string::npos;  // index after the last line of the section
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name, k, v;
        if (sectionName(lines[i], name)) {
            // Any header after the matching section ends the search, so a later duplicate of that
            // section is never edited.
            if (inSection) break;
            inSection = AsciiCase::equal(name, section);
            // Set right after the header, so an empty section gets the new key directly below it.
            if (inSection) sectionEnd = i + 1;
        } else if (inSection) {
            // Only the first matching line is replaced, and it is rewritten as key=value with the
            // key spelled as passed in.
            if (keyValue(lines[i], k, v) && AsciiCase::equal(k, key)) {
                lines[i] = entry;
                done = true;
            } else if (!trim(lines[i]).empty()) {
                // Comment lines count as non-blank, so a new key goes after a trailing comment but
                // before the blank lines that separate sections.
                sectionEnd = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionEnd == std::string::npos) {
            // The new section goes at the end of the file, with no blank line before it.
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<long>(sectionEnd), entry);
        }
    }
}

}  // namespace

std::string IniFile::read(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& defaultValue) {
    // The first match in file order wins, so a duplicated key reads as its first value.
    for (const auto& [k, v] : readSection(path, section))
        if (AsciiCase::equal(k, key)) return v;
    return defaultValue;
}

std::vector<std::pair<std::string, std::string>> IniFile::readSection(const std::string& path,
                                                                      const std::string& section) {
    std::vector<std::pair<std::string, std::string>> entries;
    auto text = FileSystem::readFile(path);
    // A missing or unreadable file gives no entries, which read turns into the default.
    if (!text) return entries;
    bool inSection = false;
    for (const auto& line : splitLines(*text)) {
        std::string name, k, v;
        // Every header with the wanted name re-enters the section, so the keys of duplicated
        // sections are all collected.
        if (sectionName(line, name))
            inSection = AsciiCase::equal(name, section);
        else if (inSection && keyValue(line, k, v))
            entries.emplace_back(k, v);
    }
    return entries;
}

bool IniFile::write(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value, FileSystem::Access access) {
    return write(path, section, {{key, value}}, access);
}

bool IniFile::write(const std::string& path, const std::string& section,
                    const std::vector<std::pair<std::string, std::string>>& entries, FileSystem::Access access) {
    std::vector<std::string> lines;
    // A file that cannot be read starts from an empty list of lines.
    if (auto text = FileSystem::readFile(path)) lines = splitLines(*text);
    for (const auto& [key, value] : entries) setKey(lines, section, key, value);
    std::string out;
    // Lines lost their '\r' in splitLines, so every line is written with CRLF, including lines of
    // files that had LF only.
    for (const auto& l : lines) out += l + "\r\n";
    std::string dir = directoryOf(path);
    if (!dir.empty() && !FileSystem::directoryExists(dir) && !FileSystem::makePath(dir)) return false;
    // No error text is requested, so callers learn only success or failure.
    return FileSystem::writeFileAtomic(path, out, nullptr, access);
}
