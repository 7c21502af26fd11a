/*
 * Decodes file bytes into editor UTF-8, either by a GBK pass over tables built from the system
 * converter or by a validating UTF-8 pass. In both passes TextBuilder turns every byte that is no
 * character into the marker U+F700 + byte. Encoding walks the UTF-8 text, turns markers back into
 * bytes, copies ASCII or UTF-8, and looks GBK characters up in the reverse table, collecting the
 * characters it cannot hold. decodeAs re-encodes its own result to check the round trip.
 */
#include "SketchCodec.h"

#include "platform/TextCodec.h"

#include <unordered_set>

namespace {

// Markers span one code point per byte value, U+F700..U+F7FF.
constexpr char32_t kMarkerLast = SketchCodec::markerBase + 0xFF;
constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr std::size_t kBomSize = 3;

bool isMarker(char32_t cp) { return cp >= SketchCodec::markerBase && cp <= kMarkerLast; }

// Length of the well-formed UTF-8 character at p (its code point in `cp`), or
// 0 when the bytes there are not one.
std::size_t utf8At(const unsigned char* p, std::size_t left, char32_t& cp) {
    const unsigned char c = p[0];
    std::size_t n;
    char32_t min;
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up
    // would exceed U+10FFFF, so both fall to the last branch.
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is not a character.
    if (n > left) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // min rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Callers pass only code points from utf8At or the GBK table, markers, or U+FFFD, so every value
// is at most U+10FFFF.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code page 936 as two tables, read once from the system's converter: every
// double-byte character (lead 0x81..0xFE, trail 0x40..0xFE without 0x7F) to
// its code point, and every such code point back. 0x80 is the euro sign.
class GbkTables {
public:
    static const GbkTables& get() {
        static const GbkTables tables;
        return tables;
    }
    // Code point of the pair, 0 when code page 936 has none.
    char32_t pair(unsigned char lead, unsigned char trail) const {
        if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F) return 0;
        return pairs_[index(lead, trail)];
    }
    // The character's bytes (one or two, high byte first), 0 when none.
    unsigned back(char32_t cp) const { return cp < reverse_.size() ? reverse_[cp] : 0; }

private:
    // There are 191 trail slots per lead (0x40..0xFE, with the 0x7F slot staying 0) across 126
    // leads; lead 0x82, trail 0x41 lands at 191 + 1 = 192.
    static std::size_t index(unsigned lead, unsigned trail) { return (lead - 0x81) * 0xBF + (trail - 0x40); }

    GbkTables() : pairs_(0x7E * 0xBF, 0), reverse_(0x10000, 0) {
        // Encoding U+20AC then gives the single byte 0x80, which decodeGbk reads as the euro sign.
        reverse_[0x20AC] = 0x80;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const std::string utf8 = gbk_to_utf8(std::string_view(bytes, 2));
                char32_t cp = 0;
                const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
                // A pair the converter does not turn into exactly one character of two or more
                // UTF-8 bytes, or one that turns into a marker, stays 0, so decoding marks its
                // bytes.
                if (utf8.size() < 2 || utf8At(p, utf8.size(), cp) != utf8.size() || isMarker(cp)) continue;
                pairs_[index(lead, trail)] = cp;
                // Where several pairs give the same code point, the first in lead/trail order is
                // what encoding writes; code points above U+FFFF fall outside reverse_ and cannot
                // be encoded.
                if (cp < reverse_.size() && reverse_[cp] == 0) reverse_[cp] = (lead << 8) | trail;
            }
        }
    }

    std::vector<char32_t> pairs_;
    std::vector<unsigned> reverse_;
};

// Builds the editor text, turning bytes that are no character into markers.
struct TextBuilder {
    DecodedSketch& out;
    void character(char32_t cp) { appendUtf8(out.text, cp); }
    void copy(const char* p, std::size_t n) { out.text.append(p, n); }
    void mark(unsigned char byte, std::size_t offset) {
        appendUtf8(out.text, SketchCodec::markerBase + byte);
        // Every marked byte is counted, but the offset is taken only for the first.
        if (out.markedBytes++ == 0) out.firstMarkedOffset = offset;
    }
};

void decodeGbk(const std::string& bytes, TextBuilder& b) {
    const GbkTables& gbk = GbkTables::get();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        // NUL is marked so the editor text never holds one.
        if (c == 0) {
            b.mark(c, i);
        } else if (c < 0x80) {
            b.copy(bytes.data() + i, 1);
        } else if (c == 0x80) {
            b.character(0x20AC);
        } else if (char32_t cp = i + 1 < n ? gbk.pair(c, p[i + 1]) : 0) {
            // Both bytes are consumed here; 0xB0 0x20 has no pair (trail below 0x40), so it gives
            // a marker for 0xB0 and then a plain space.
            b.character(cp);
            ++i;
        } else {
            // 0xFF, a lead byte before a byte that cannot trail it (the
            // following byte is then read on its own), or at the end.
            b.mark(c, i);
        }
    }
}

void decodeUtf8(const std::string& bytes, std::size_t start, TextBuilder& b) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = start; i < n;) {
        char32_t cp = 0;
        const std::size_t len = utf8At(p + i, n - i, cp);
        if (len == 0) {
            b.mark(p[i], i);
            ++i;
        } else if (cp == 0 || isMarker(cp)) {
            // These are marked byte by byte so they encode back to the same bytes: U+F741, stored
            // as EF 9D 81, becomes U+F7EF, U+F79D, U+F781.
            for (std::size_t k = 0; k < len; ++k) b.mark(p[i + k], i + k);
            i += len;
        } else {
            b.copy(bytes.data() + i, len);
            i += len;
        }
    }
}

bool startsWithBom(std::string_view bytes) { return bytes.substr(0, kBomSize) == std::string_view(kBom, kBomSize); }

}  // namespace

bool SketchCodec::isValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t len = utf8At(p + i, bytes.size() - i, cp);
        // The walk stops at the first byte utf8At rejects; empty input counts as valid.
        if (len == 0) return false;
        i += len;
    }
    return true;
}

SketchEncoding SketchCodec::detect(std::string_view bytes) {
    if (startsWithBom(bytes)) return SketchEncoding::Utf8Bom;
    bool nonAscii = false;
    // Pure ASCII reads the same either way and is reported as Gbk.
    for (unsigned char c : bytes) nonAscii = nonAscii || c >= 0x80;
    return nonAscii && isValidUtf8(bytes) ? SketchEncoding::Utf8 : SketchEncoding::Gbk;
}

DecodedSketch SketchCodec::decode(std::string bytes) {
    const SketchEncoding encoding = detect(bytes);
    return decodeAs(std::move(bytes), encoding);
}

DecodedSketch SketchCodec::decodeAs(std::string bytes, SketchEncoding encoding) {
    DecodedSketch out;
    out.encoding = encoding;
    out.original = std::move(bytes);
    // A two-byte GBK character grows to three UTF-8 bytes, hence 1.5 times; a marker turns one
    // byte into three, so the text may grow more.
    out.text.reserve(out.original.size() + out.original.size() / 2);
    TextBuilder builder{out};
    // When Utf8Bom is forced on bytes that lack the mark, decoding starts at 0 while re-encoding
    // prepends the mark, so exact comes out false.
    if (encoding == SketchEncoding::Gbk)
        decodeGbk(out.original, builder);
    else
        decodeUtf8(out.original, encoding == SketchEncoding::Utf8Bom && startsWithBom(out.original) ? kBomSize : 0,
                   builder);
    const EncodedSketch again = encode(out.text, encoding);
    out.exact = again.ok() && again.bytes == out.original;
    return out;
}

EncodedSketch SketchCodec::encode(std::string_view utf8Text, SketchEncoding encoding) {
    EncodedSketch out;
    std::unordered_set<char32_t> reported;
    auto cannotHold = [&](char32_t cp) {
        // Each code point is reported once, in order of first appearance.
        if (reported.insert(cp).second) {
            out.unencodable.emplace_back();
            appendUtf8(out.unencodable.back(), cp);
        }
    };
    const GbkTables* gbk = encoding == SketchEncoding::Gbk ? &GbkTables::get() : nullptr;
    if (encoding == SketchEncoding::Utf8Bom) out.bytes.assign(kBom, kBomSize);
    out.bytes.reserve(out.bytes.size() + utf8Text.size());

    const auto* p = reinterpret_cast<const unsigned char*>(utf8Text.data());
    const std::size_t n = utf8Text.size();
    for (std::size_t i = 0; i < n;) {
        char32_t cp = 0;
        const std::size_t len = utf8At(p + i, n - i, cp);
        if (len == 0) {
            // The editor never holds broken UTF-8; should a caller pass it,
            // it is refused rather than written in some guessed form.
            cannotHold(0xFFFD);
            ++i;
            continue;
        }
        if (isMarker(cp)) {
            // A marker gives back its byte: U+F7FF writes 0xFF.
            out.bytes += static_cast<char>(cp - markerBase);
        } else if (cp < 0x80 || !gbk) {
            // ASCII is copied as its own bytes, and so is every character when the target is
            // UTF-8.
            out.bytes.append(utf8Text.data() + i, len);
        } else if (const unsigned code = gbk->back(cp)) {
            // A code above 0xFF is two bytes, lead byte first; 0x80 (the euro sign) is one byte.
            if (code > 0xFF) out.bytes += static_cast<char>(code >> 8);
            out.bytes += static_cast<char>(code & 0xFF);
        } else {
            cannotHold(cp);
        }
        i += len;
    }
    // Any unencodable character empties the output, so a partial file is never returned.
    if (!out.ok()) out.bytes.clear();
    return out;
}

EncodedSketch SketchCodec::encodeForSave(const DecodedSketch& source, std::string_view utf8Text,
                                         SketchEncoding encoding) {
    // The text itself is compared, so an edit that was undone still saves the original bytes.
    if (encoding == source.encoding && utf8Text == source.text) return EncodedSketch{source.original, {}};
    return encode(utf8Text, encoding);
}

const char* SketchCodec::encodingName(SketchEncoding encoding) {
    switch (encoding) {
    case SketchEncoding::Gbk: return "GBK";
    case SketchEncoding::Utf8: return "UTF-8";
    case SketchEncoding::Utf8Bom: return "UTF-8 BOM";
    }
    // Reached only for a value outside the three enumerators.
    return "GBK";
}
