#pragma once
// How much of a documentation text the document view and the hover tip show.
//
// An entry of lib.db can be enormous (a crafted or broken file: one line of
// megabytes). Laying such a text out freezes the window for minutes, so what
// is shown is capped: at most `maxBytes` in all, and each line at most
// `maxLineBytes`. A cut line ends in "…"; when anything was cut, a last line
// names the full size. Cuts never split a double-byte character. Texts up to
// the limits are returned unchanged.
//
// GBK in and out; Qt-free, pure, thread-safe.
#include <cstddef>
#include <string>
#include <string_view>

class DisplayCap {
public:
    struct Limits {
        std::size_t maxBytes;
        std::size_t maxLineBytes;
    };
    // The description pane of the documentation tree (a text box that wraps).
    static constexpr Limits view{32 * 1024, 4 * 1024};
    // The hover tip (one line per line, no wrapping).
    static constexpr Limits tip{4 * 1024, 512};

    static std::string cap(std::string_view gbk, Limits limits);
    // "123 字节", "4.5 KB", "45.0 MB": the size as the note names it.
    static std::string sizeText(std::size_t bytes);

    static constexpr const char* ellipsis = "…";
};
