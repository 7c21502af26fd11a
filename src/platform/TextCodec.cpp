#include "TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One iconv descriptor per direction and thread; iconv_open is costly and a
// descriptor carries shift state, so it is never shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Where one "?" of the output stands for source bytes iconv rejected.
    struct Replaced {
        size_t outAt;
        size_t srcAt;
        size_t srcBytes;
    };

    // Converts `in`; at a sequence iconv rejects, `skip` tells how many source
    // bytes the bad character spans, and one "?" stands for it (noted in
    // `replaced` when given).
    template <typename Skip>
    std::string run(std::string_view in, Skip skip, std::vector<Replaced>* replaced = nullptr) {
        std::string out;
        if (in.empty()) return out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            size_t dstLeft = out.size() - used;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (truncated at the end): replace and go on.
            size_t n = skip(reinterpret_cast<const unsigned char*>(src), srcLeft);
            if (n == 0 || n > srcLeft) n = 1;
            src += n;
            srcLeft -= n;
            if (out.size() - used < 8) out.resize(out.size() * 2);
            if (replaced) replaced->push_back({used, static_cast<size_t>(src - n - in.data()), n});
            out[used++] = '?';
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

// Length of the well-formed UTF-8 character at p, or 1 when it is malformed
// (so a stray byte costs one "?" and nothing after it is lost).
size_t utf8CharLength(const unsigned char* p, size_t left) {
    unsigned char c = p[0];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > left) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 1;
    return n;
}

size_t oneByte(const unsigned char*, size_t) { return 1; }

}  // namespace

std::string gbk_to_utf8(std::string_view gbk) {
    thread_local Converter conv("UTF-8", "CP936");
    return conv.run(gbk, oneByte);
}

namespace {
Converter& utf8ToGbk() {
    thread_local Converter conv("CP936", "UTF-8");
    return conv;
}
}  // namespace

std::string utf8_to_gbk(std::string_view utf8) { return utf8ToGbk().run(utf8, utf8CharLength); }

std::vector<Utf8Piece> utf8_to_gbk_pieces(std::string_view utf8) {
    std::vector<Converter::Replaced> replaced;
    const std::string gbk = utf8ToGbk().run(utf8, utf8CharLength, &replaced);
    std::vector<Utf8Piece> pieces;
    auto add = [&](bool isGbk, std::string_view text) {
        if (text.empty()) return;
        if (!pieces.empty() && pieces.back().isGbk == isGbk)
            pieces.back().text += text;
        else
            pieces.push_back({isGbk, std::string(text)});
    };
    size_t outFrom = 0;
    for (const auto& r : replaced) {
        add(true, std::string_view(gbk).substr(outFrom, r.outAt - outFrom));
        add(false, utf8.substr(r.srcAt, r.srcBytes));
        outFrom = r.outAt + 1;
    }
    add(true, std::string_view(gbk).substr(outFrom));
    return pieces;
}
