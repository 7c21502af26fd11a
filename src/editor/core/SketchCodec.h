#pragma once
// The bytes of a sketch file <-> the UTF-8 text the editor holds.
//
// Opening detects the file's encoding: a UTF-8 byte-order mark, or valid
// UTF-8 that holds at least one non-ASCII byte, means UTF-8 (the Arduino IDE
// writes its sketches so on Linux); anything else is GBK (code page 936, what
// this program wrote).
//
// No byte of a file is ever lost. A byte the editor cannot show as a
// character - NUL, a GBK byte that starts no valid character (0xFF, a lead
// byte before a blank or at the very end), a stray byte in a UTF-8 file -
// becomes one marker character U+F700 + byte (private use, never produced by
// either encoding; CodeEditor draws it as "xFF" / "NUL"), and encoding turns
// every marker back into its byte. So the decoded text always encodes back to
// the same bytes, edits elsewhere keep the markers' bytes, and the editor
// text is never cut at a NUL. A marker character that a UTF-8 file really
// holds is kept as its three bytes' markers for the same reason.
//
// Encoding never replaces a character silently: characters GBK cannot hold
// (emoji, Korean, ñ) are reported and no bytes are produced.
//
// Qt-free, stateless and thread-safe (the GBK tables are built once, on first
// use, from the system's CP936 converter).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class SketchEncoding {
    Gbk,      // code page 936, as typed; what new sketches are saved in
    Utf8,     // UTF-8 without byte-order mark
    Utf8Bom,  // UTF-8 with the byte-order mark EF BB BF kept in front
};

// One opened file: what the editor shows and what is needed to save it back.
struct DecodedSketch {
    SketchEncoding encoding = SketchEncoding::Gbk;
    std::string text;      // UTF-8 for the editor (no byte-order mark)
    std::string original;  // the file's bytes as read
    // Bytes shown as markers (NUL, invalid sequences), and the file offset of
    // the first one (npos when there is none): worth a line in the log.
    std::size_t markedBytes = 0;
    std::size_t firstMarkedOffset = std::string::npos;
    // encode(text, encoding) gives `original` back. Always true by the rules
    // above; kept as the checked answer so a caller never has to assume it.
    bool exact = true;
};

struct EncodedSketch {
    std::string bytes;                     // empty when unencodable is not
    std::vector<std::string> unencodable;  // distinct characters (UTF-8) the encoding cannot hold, in text order
    bool ok() const { return unencodable.empty(); }
};

class SketchCodec {
public:
    // First marker character: byte b is shown as U+F700 + b.
    static constexpr char32_t markerBase = 0xF700;

    static SketchEncoding detect(std::string_view bytes);
    static DecodedSketch decode(std::string bytes);
    // Decodes in the encoding given (no detection); the tab's encoding when
    // the user reopens a file in another one.
    static DecodedSketch decodeAs(std::string bytes, SketchEncoding encoding);

    // The bytes of `utf8Text` in `encoding`; markers become their bytes.
    static EncodedSketch encode(std::string_view utf8Text, SketchEncoding encoding);
    // Saving an opened file: unchanged text in the same encoding gives the
    // original bytes exactly; anything else is encode(text, encoding).
    static EncodedSketch encodeForSave(const DecodedSketch& source, std::string_view utf8Text, SketchEncoding encoding);

    // A short name for the log and the status bar: "GBK", "UTF-8", "UTF-8 BOM".
    static const char* encodingName(SketchEncoding encoding);

    // Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or
    // code points above U+10FFFF).
    static bool isValidUtf8(std::string_view bytes);
};
