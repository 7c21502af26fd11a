/*
 * Shortens text for display. Text no longer than maxLineBytes is returned as is. Otherwise each
 * line is cut with an ellipsis at maxLineBytes, and output stops with an ellipsis once it reaches
 * maxBytes. When anything was cut, a note giving the full size from sizeText is appended. Lengths
 * are counted in bytes, with double-byte characters kept whole.
 */
#include "editor/core/DisplayCap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Bytes of the character at text[i]: a byte of 0x81 or above leads a
// double-byte character when a byte follows it.
std::size_t charBytes(std::string_view text, std::size_t i) {
    // For example, a byte 0xD6 with another byte after it counts 2; the same byte as the text's
    // last byte counts 1.
    return static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string DisplayCap::sizeText(std::size_t bytes) {
    char buffer[48];
    // For example, 512 gives "512 字节", 1536 gives "1.5 KB" and 3145728 gives "3.0 MB".
    if (bytes < 1024)
        std::snprintf(buffer, sizeof buffer, "%zu ", bytes);
    else if (bytes < 1024 * 1024)
        std::snprintf(buffer, sizeof buffer, "%.1f KB", bytes / 1024.0);
    else
        std::snprintf(buffer, sizeof buffer, "%.1f MB", bytes / (1024.0 * 1024.0));
    std::string text = buffer;
    if (bytes < 1024) text += "字节";
    return text;
}

std::string DisplayCap::cap(std::string_view text, Limits limits) {
    // This length check alone returns the text whole; maxBytes is not looked at in this case.
    if (text.size() <= limits.maxLineBytes) return std::string(text);
    std::string out;
    out.reserve(std::min(text.size(), limits.maxBytes) + 64);
    bool cut = false;
    std::size_t lineBytes = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            lineBytes = 0;
            ++i;
        } else {
            const std::size_t n = charBytes(text, i);
            // With maxLineBytes 4, "abc" followed by a double-byte character gives 3 + 2 > 4, so
            // the line shows "abc" and then the ellipsis.
            if (lineBytes + n > limits.maxLineBytes) {
                // The rest of this line is left out.
                out += ellipsis;
                cut = true;
                // The scan jumps to the line's newline, which the next pass copies, so the
                // following lines still show.
                const void* end = std::memchr(text.data() + i, '\n', text.size() - i);
                i = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text.data()) : text.size();
                continue;
            }
            out.append(text.data() + i, n);
            lineBytes += n;
            i += n;
        }
        // This is checked after each character or newline, so output can pass maxBytes by one
        // character. No ellipsis is added when the text ends exactly here.
        if (out.size() >= limits.maxBytes && i < text.size()) {
            out += ellipsis;
            cut = true;
            break;
        }
    }
    if (cut) out += "\r\n（全文共 " + sizeText(text.size()) + "，这里只显示了开头的一部分）";
    return out;
}
