#include "net/ServiceEndpoints.h"

#include "BuildConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ServiceEndpoints, EnvironmentOverridesTheBuildConfiguration) {
    ::unsetenv("ZAV_SERVICE_HOST");
    ::unsetenv("ZAV_OFFICIAL_SITE");
    ServiceEndpoints built = ServiceEndpoints::from_environment();
    EXPECT_EQ(built.service_host(), BuildConfig::serviceHost);

    ::setenv("ZAV_SERVICE_HOST", "127.0.0.1:8080", 1);
    ::setenv("ZAV_OFFICIAL_SITE", "www.example.cn", 1);
    // The variables are cleared straight after this call, so the checks below show the object
    // keeps the values it read.
    ServiceEndpoints local = ServiceEndpoints::from_environment();
    ::unsetenv("ZAV_SERVICE_HOST");
    ::unsetenv("ZAV_OFFICIAL_SITE");
    EXPECT_EQ(local.service_url("/version.php"), "http://127.0.0.1:8080/version.php");
    EXPECT_EQ(local.official_site_url(), "http://www.example.cn");
    EXPECT_EQ(local.official_site_host_name(), "www.example.cn");
}

TEST(ServiceEndpoints, OfficialSiteHostNameDropsSchemeAndPath) {
    ServiceEndpoints endpoints("h", "https://Site.example.cn/download?x=1");
    EXPECT_EQ(endpoints.official_site_host_name(), "Site.example.cn");
    EXPECT_EQ(endpoints.official_site_url(), "https://Site.example.cn/download?x=1");
}

TEST(ServiceEndpoints, ServiceAddressKeepsAnExplicitScheme) {
    const struct {
        const char* host;
        const char* url;
    } cases[] = {
        {"api.example.cn", "http://api.example.cn/version.php"},
        {"127.0.0.1:8931", "http://127.0.0.1:8931/version.php"},
        {"https://zav.example.org", "https://zav.example.org/version.php"},
        {"HTTPS://zav.example.org:8443/", "HTTPS://zav.example.org:8443/version.php"},
        {"http://10.0.0.2:8931", "http://10.0.0.2:8931/version.php"},
    };
    // Scheme detection ignores case and keeps the written case, and a trailing "/" on the host is
    // not doubled.
    for (const auto& c : cases) EXPECT_EQ(ServiceEndpoints(c.host, "s").service_url("/version.php"), c.url) << c.host;
}
