#pragma once
// Session tokens: 256 bits from the operating system's generator, written as
// 64 lower-case hex digits (URL-safe: the editor sends a token raw). The store
// keeps only a token's BLAKE2b hash, so its contents log nobody in.
//
// Thread-safe (libsodium is initialised once by main).
#include <string>

namespace SessionTokens {
std::string make();
std::string hash(const std::string& token);
// 64 hex digits: the only shape a token of ours has.
bool well_formed(const std::string& token);
}  // namespace SessionTokens
