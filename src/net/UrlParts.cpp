#include "net/UrlParts.h"

#include "net/HttpText.h"
#include "platform/AsciiCase.h"

UrlParts UrlParts::from_url(const std::string& url) {
    UrlParts parts;
    const std::string lowered = AsciiCase::lower(url);
    parts.secure = lowered.compare(0, 8, "https://") == 0;

    std::string work = lowered;
    if (work.empty() || work.back() != '/') work += '/';
    std::string hostPort;
    if (work.compare(0, 8, "https://") == 0) {
        hostPort = text_between(work, "https://", "/");
    } else {
        if (work.find("http://") == std::string::npos) work = "http://" + work;
        hostPort = text_between(work, "http://", "/");
    }
    // A query or fragment right after the host is not part of it.
    hostPort = hostPort.substr(0, hostPort.find_first_of("?#"));
    std::size_t colon = hostPort.find(':');
    parts.host = hostPort.substr(0, colon);
    if (colon != std::string::npos)
        parts.port = static_cast<int>(leading_number(hostPort.substr(hostPort.rfind(':') + 1)));
    else
        parts.port = lowered.compare(0, 5, "https") == 0 ? 443 : 80;

    // The host name is looked for behind the scheme, so a host like "t" is not
    // found inside "http".
    std::size_t scheme = url.find("://");
    std::size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t at = parts.host.empty() ? std::string::npos : gbk_find(url, parts.host, from, true);
    std::size_t slash = at == std::string::npos ? std::string::npos : url.find_first_of("/?", at);
    if (slash == std::string::npos)
        parts.object = "/";
    else
        parts.object = (url[slash] == '?' ? "/" : "") + url.substr(slash);
    return parts;
}
