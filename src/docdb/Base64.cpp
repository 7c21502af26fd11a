#include "Base64.h"

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    if (bytes.empty()) return out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned b0 = static_cast<unsigned char>(bytes[i]);
        unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        unsigned b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
        out += kAlphabet[b2 & 63];
    }
    size_t rest = bytes.size() % 3;
    if (rest == 1) out.replace(out.size() - 2, 2, "==");
    if (rest == 2) out.back() = '=';
    return out;
}

std::string base64_decode(std::string_view text, bool strip_zero_tail) {
    // 1. Drop blanks, the GBK ideographic space (A1 A1) and CR LF pairs.
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ') continue;
        if (c == 0xA1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA1) {
            ++i;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        clean += static_cast<char>(c);
    }
    // 2-4. Groups of four; a character outside the alphabet ends its group.
    std::string out;
    out.reserve(clean.size() / 4 * 3 + 3);
    size_t drop = 0;
    for (size_t g = 0; g < clean.size(); g += 4) {
        int v[4] = {0, 0, 0, 0};
        size_t groupLen = clean.size() - g < 4 ? clean.size() - g : 4;
        size_t endedAt = 0;  // k (1-based) of the character that ended the group early
        for (size_t k = 0; k < groupLen; ++k) {
            int x = valueOf(static_cast<unsigned char>(clean[g + k]));
            if (x < 0) {
                endedAt = k + 1;
                break;
            }
            v[k] = x;
        }
        out += static_cast<char>((v[0] << 2) | (v[1] >> 4));
        out += static_cast<char>(((v[1] & 15) << 4) | (v[2] >> 2));
        out += static_cast<char>(((v[2] & 3) << 6) | v[3]);
        drop = endedAt ? 5 - endedAt : 0;
    }
    // Only the last group's early end trims the output (a group cut at its
    // first character takes one byte of the group before it, as the stored
    // data has always been read).
    out.resize(drop < out.size() ? out.size() - drop : 0);
    if (strip_zero_tail)
        while (!out.empty() && out.back() == '\0') out.pop_back();
    return out;
}
