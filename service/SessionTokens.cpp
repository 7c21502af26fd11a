/*
 * Makes session tokens from 32 random bytes, hashes them with BLAKE2b into 32-byte digests, and
 * checks a token's shape; tokens and hashes are both 64 lower-case hex digits.
 */
#include "SessionTokens.h"

#include <sodium.h>

namespace SessionTokens {

namespace {
std::string hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex writes a closing NUL, so the buffer holds one extra byte, which resize then
    // drops.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.resize(size * 2);
    return out;
}
}  // namespace

std::string make() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return hex(bytes, sizeof bytes);
}

std::string hash(const std::string& token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return hex(digest, sizeof digest);
}

bool well_formed(const std::string& token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace SessionTokens
