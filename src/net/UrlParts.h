#pragma once
// Host, port and object path of a request address, decomposed the way every
// request of ZAV addresses its server:
// - host: lower-cased; 'Host:8080' gives host "host" and port 8080;
// - port: from the address, else 443 for "https" addresses and 80 otherwise;
// - object: from the first "/" after the host name on, query included; "/"
//   when there is none ('http://host?x=1' asks for "/?x=1").
// Pure; thread-safe.
#include <string>

struct UrlParts {
    bool secure = false;  // the address begins with "https://" (any case)
    std::string host;     // host name, lower case
    int port = 80;
    std::string object = "/";  // path with query, as written in the address

    static UrlParts from_url(const std::string& url);
};
