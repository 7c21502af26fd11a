/*
 * Checks for a newer release by fetching the version text over HTTP and reporting it in the log
 * and, when it differs, with a question. check_latest_version runs announce, fetch and present in
 * order on one thread; fetch touches no view, so it can run apart from the other two.
 */
#include "net/VersionCheck.h"

#include "BuildConfig.h"
#include "net/HttpClient.h"
#include "net/HttpText.h"
#include "net/ServiceRequests.h"
#include "net/ServiceTexts.h"
#include "net/ServiceView.h"
#include "platform/PlatformUi.h"

#include <cstring>
#include <utility>

void VersionCheck::check_latest_version(const ServiceEndpoints& endpoints, ServiceView& view, PlatformUi& ui) {
    announce(view);
    present(fetch(endpoints), endpoints, view, ui);
}

void VersionCheck::announce(ServiceView& view) { view.appendLog(ServiceTexts::fetchingVersion); }

LatestVersion VersionCheck::fetch(const ServiceEndpoints& endpoints, long time_limit_ms) {
    HttpRequestOptions options;
    options.time_limit_ms = time_limit_ms;
    options.url = endpoints.service_url(ServiceRequests::latest_version().path);
    const std::string body = HttpClient::request(options);
    // Going through c_str and strlen cuts the body at its first zero byte; a body with none stays
    // whole.
    return LatestVersion{std::string(body.c_str(), std::strlen(body.c_str()))};
}

void VersionCheck::present(const LatestVersion& latest, const ServiceEndpoints& endpoints, ServiceView& view,
                           PlatformUi& ui) {
    // A text whose leading digits give 0, or that has none, such as "beta" or "", is logged as a
    // failed check.
    if (leading_number(latest.text) <= 0) {
        view.appendLog(ServiceTexts::versionFetchFailed);
        return;
    }
    // The comparison is exact, so a lower version that differs in any byte is still offered as
    // new.
    if (latest.text == BuildConfig::version) {
        view.appendLog(std::string(ServiceTexts::latestVersionLog) + latest.text);
        return;
    }
    view.appendLog(std::string(ServiceTexts::newVersionLogBefore) + endpoints.official_site_host_name() +
                   ServiceTexts::newVersionLogAfter);
    // The browser opens only when the answer is OK; Cancel or closing the box opens nothing.
    if (ui.messageBox(ServiceTexts::newVersionQuestion, PlatformUi::defaultCaption, PlatformUi::Icon::None,
                      PlatformUi::Buttons::OkCancel) == PlatformUi::Answer::Ok)
        ui.openUrl(endpoints.official_site_url());
}

