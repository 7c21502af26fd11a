/*
 * Turns a password into hexadecimal text that ends with a tag derived from a key, and back again.
 * password_check_tag builds the tag from the key's MD5 digest; scramble_password appends it, and
 * unscramble_password refuses any text whose tail differs, so both sides must use the same key.
 */
#include "net/PasswordScramble.h"

#include <openssl/evp.h>

namespace {

const char* const hexDigits = "0123456789ABCDEF";
constexpr std::size_t tagLength = 9;

// Accepts both letter cases, so lower-case digits edited by hand still decode.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string password_check_tag(const std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty tag after a digest failure makes unscramble_password reject every text.
    if (EVP_Digest(key.data(), key.size(), digest, &length, EVP_md5(), nullptr) != 1) return std::string();
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += hexDigits[digest[i] >> 4];
        hex += hexDigits[digest[i] & 0x0F];
    }
    // The digest's hexadecimal text is upper case already; the tag is too.
    return hex.substr(2, tagLength);
}

std::string scramble_password(const std::string& password, const std::string& key) {
    std::string out;
    for (unsigned char b : password) {
        // XOR 0x10 both ways (the low byte of 6411 would be 0x0B, which the
        // reading side does not undo: a remembered password came back wrong).
        const unsigned char c = static_cast<unsigned char>(b ^ 0x10);
        out += hexDigits[c >> 4];
        out += hexDigits[c & 0x0F];
    }
    return out + password_check_tag(key);
}

std::string unscramble_password(const std::string& stored, const std::string& key) {
    const std::string tag = password_check_tag(key);
    if (tag.empty() || stored.size() < tagLength || stored.compare(stored.size() - tagLength, tagLength, tag) != 0)
        return std::string();
    const std::size_t digits = stored.size() - tagLength;
    // An odd number of digits before the tag cannot form whole bytes.
    if (digits % 2 != 0) return std::string();
    std::string out;
    for (std::size_t i = 0; i < digits; i += 2) {
        const int high = hexValue(stored[i]);
        const int low = hexValue(stored[i + 1]);
        if (high < 0 || low < 0) return std::string();
        const char byte = static_cast<char>(((high << 4) | low) ^ 0x10);
        // A pair that decodes to zero, the text '10', ends the password there.
        if (byte == '\0') break;
        out += byte;
    }
    return out;
}
