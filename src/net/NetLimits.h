#pragma once
// Fixed figures of the HTTP exchange, gathered in one place.
//
// The time limits stand in for the platform defaults the exchange always ran
// with, so that no call can hang forever: a connection that is not made
// within connectTimeoutSeconds fails, and an exchange that moves fewer than
// stallMinimumBytesPerSecond for stallSeconds ends. Either way the caller sees
// an empty answer.
#include <cstddef>

namespace NetLimits {
// Agent string sent when the extra headers name none.
inline constexpr const char* defaultAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
// Protocol version of every request.
inline constexpr const char* protocolVersion = "HTTP/1.1";

inline constexpr long connectTimeoutSeconds = 60;
inline constexpr long stallSeconds = 30;
inline constexpr long stallMinimumBytesPerSecond = 1;
// Redirects followed in one exchange before it gives up (empty answer).
inline constexpr long maxRedirects = 20;

// The raw answer header block (status line and header lines joined by CR LF)
// is delivered only when it is shorter than this many bytes; a longer block
// is not delivered at all and then yields no cookies either.
inline constexpr std::size_t rawHeaderLimit = 5000;
}  // namespace NetLimits
