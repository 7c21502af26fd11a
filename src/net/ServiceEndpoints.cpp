/*
 * Builds service and official-site addresses from two configured strings, each overridable at run
 * time by an environment variable. from_environment picks each value, and the URL methods only
 * read the stored strings, so an instance never changes after construction.
 */
#include "net/ServiceEndpoints.h"

#include "BuildConfig.h"
#include "platform/AsciiCase.h"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace {
// A variable that is set but empty counts as unset, so ZAV_SERVICE_HOST="" still gives the
// built-in host.
std::string environmentOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : std::string(fallback);
}
}  // namespace

ServiceEndpoints::ServiceEndpoints(std::string service_host, std::string official_site)
    : serviceHost_(std::move(service_host)), officialSite_(std::move(official_site)) {}

ServiceEndpoints ServiceEndpoints::from_environment() {
    return ServiceEndpoints(environmentOr("ZAV_SERVICE_HOST", BuildConfig::serviceHost),
                            environmentOr("ZAV_OFFICIAL_SITE", BuildConfig::officialSite));
}

std::string ServiceEndpoints::service_url(const std::string& path) const {
    // An explicit "http://" or "https://" (any letter case) is kept, so a
    // service behind TLS can be named; a bare host gets the plain "http://".
    const auto hasScheme = [this](const char* scheme) {
        const std::string_view prefix(scheme);
        return serviceHost_.size() > prefix.size() &&
               AsciiCase::equal(std::string_view(serviceHost_).substr(0, prefix.size()), prefix);
    };
    if (!hasScheme("http://") && !hasScheme("https://")) return "http://" + serviceHost_ + path;
    std::string base = serviceHost_;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

std::string ServiceEndpoints::official_site_url() const {
    return officialSite_.find("://") == std::string::npos ? "http://" + officialSite_ : officialSite_;
}

std::string ServiceEndpoints::official_site_host_name() const {
    std::string host = officialSite_;
    std::size_t scheme = host.find("://");
    if (scheme != std::string::npos) host = host.substr(scheme + 3);
    return host.substr(0, host.find_first_of("/?#"));
}
