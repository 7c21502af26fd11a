#pragma once
// ASCII letter case, byte by byte and independent of the C locale (the Qt
// application changes it). Bytes 0x80 and above are left alone, so UTF-8
// text keeps its characters. GBK text, whose trail bytes can be ASCII
// letters, wants the character-aware lowerAscii of the pinyin helpers.
#include <string>
#include <string_view>

class AsciiCase {
public:
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    static std::string lower(std::string s) {
        for (char& c : s) c = lower(c);
        return s;
    }

    static bool equal(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (lower(a[i]) != lower(b[i])) return false;
        return true;
    }
};
