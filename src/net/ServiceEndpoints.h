#pragma once
// Where the web service and the official web site are. Both come from the
// build configuration (BuildConfig::serviceHost, BuildConfig::officialSite);
// the environment variables ZAV_SERVICE_HOST ("host", "host:port", or either
// with an explicit "http://" or "https://" in front) and
// ZAV_OFFICIAL_SITE override them at run time (self-hosting, tests).
//
// A value object; copy it freely between threads.
#include <string>

class ServiceEndpoints {
public:
    ServiceEndpoints(std::string service_host, std::string official_site);
    // The build configuration with the environment's overrides applied.
    static ServiceEndpoints from_environment();

    const std::string& service_host() const { return serviceHost_; }
    // "http://" + host + path; path begins with "/" and may carry a query. A
    // host given with its scheme ("https://zav.example.org") keeps it.
    std::string service_url(const std::string& path) const;

    // The official web site as an address the browser can open (a scheme is
    // added when the configuration gives a bare host name).
    std::string official_site_url() const;
    // Its host name alone ("www.example.cn"), as the log shows it.
    std::string official_site_host_name() const;

private:
    std::string serviceHost_;
    std::string officialSite_;
};
