#pragma once
// Fixed figures of the HTTP exchange, gathered in one place.
//
// No exchange can hang or grow without end: a connection that is not made
// within connectTimeoutSeconds fails, an exchange that moves fewer than
// stallMinimumBytesPerSecond for stallSeconds ends, and the whole exchange
// ends after exchangeTimeLimitSeconds however the server trickles its bytes.
// An answer body longer than maxBodyBytes ends the exchange too. Either way
// the caller sees an empty answer and HttpRequestOptions::failed.
#include <cstddef>

namespace NetLimits {
// Agent string sent when the extra headers name none.
inline constexpr const char* defaultAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
// Protocol version of every request.
inline constexpr const char* protocolVersion = "HTTP/1.1";

inline constexpr long connectTimeoutSeconds = 20;
// The whole exchange, connection included (a request may ask for another).
inline constexpr long exchangeTimeLimitSeconds = 20;
// Answers of the web service are small JSON documents.
inline constexpr std::size_t maxBodyBytes = 16u * 1024u * 1024u;
// Answer header lines kept (their total length) before the exchange ends.
inline constexpr std::size_t maxHeaderBytes = 256u * 1024u;
inline constexpr long stallSeconds = 30;
inline constexpr long stallMinimumBytesPerSecond = 1;
// Redirects followed in one exchange before it gives up (empty answer).
inline constexpr long maxRedirects = 20;

// The raw answer header block (status line and header lines joined by CR LF)
// is delivered only when it is shorter than this many bytes; a longer block
// is not delivered at all and then yields no cookies either.
inline constexpr std::size_t rawHeaderLimit = 5000;
}  // namespace NetLimits
