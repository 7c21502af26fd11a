#pragma once
// The service's fixed bounds, gathered in one place. Lengths in characters
// count Unicode code points; sizes count UTF-8 bytes.
#include <cstddef>

namespace ServiceLimits {
inline constexpr std::size_t maxBodyBytes = 1024 * 1024;

inline constexpr std::size_t nameMinChars = 2;
inline constexpr std::size_t nameMaxChars = 20;
inline constexpr std::size_t passwordMinChars = 6;
inline constexpr std::size_t passwordMaxChars = 64;

// Failed logins in a row before a name is locked, and for how long.
inline constexpr int maxLoginFailures = 5;
inline constexpr long long loginLockSeconds = 5 * 60;
// Registrations from one address per hour: a classroom of fifty behind one
// address registers at once and retries a few times.
inline constexpr long long registrationsPerAddress = 300;
inline constexpr long long registrationWindowSeconds = 60 * 60;

// A token's last use is written at most this often (reads stay reads).
inline constexpr long long tokenTouchSeconds = 60;

inline constexpr std::size_t titleMaxChars = 50;
inline constexpr std::size_t describeMaxChars = 500;
inline constexpr std::size_t codeMaxBytes = 256 * 1024;
inline constexpr int codesPerUser = 500;

inline constexpr std::size_t groupNameMaxChars = 30;
inline constexpr int groupsPerUser = 50;
inline constexpr std::size_t cnMaxChars = 20;
inline constexpr std::size_t enMaxChars = 60;
inline constexpr std::size_t contentMaxChars = 2000;
inline constexpr int entriesPerGroup = 500;
// Ids in one "ids" list.
inline constexpr std::size_t maxIds = 200;
}  // namespace ServiceLimits
