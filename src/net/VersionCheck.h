#pragma once
// The check for a newer released version of ZAV.
//
// The service answers "/version.php" with the latest version as plain text.
// Its leading decimal digits must give a number above 0, else the check
// failed ("0.9" and "beta" fail). Any other text than this build's version
// (BuildConfig::version, exact comparison, no ordering: "2.0" followed by a
// line break counts as new) is a new version: a log line names the official
// site and an OK/Cancel question offers to open it in the browser.
//
// Two ways to run it:
// - check_latest_version(): all of it, blocking, on the GUI thread (menu
//   "版本更新").
// - announce() on the GUI thread, fetch() off it (runInBackground), then
//   present() back on the GUI thread with what was fetched (start-up, so the
//   window never waits).
#include "net/ServiceEndpoints.h"

#include <string>

class PlatformUi;
class ServiceView;

// What the service answered: the body up to its first zero byte, unconverted
// and untrimmed (empty when nothing came back).
struct LatestVersion {
    std::string text;
};

class VersionCheck {
public:
    // GUI thread; blocks for the exchange.
    static void check_latest_version(const ServiceEndpoints& endpoints, ServiceView& view, PlatformUi& ui);

    // GUI thread: the log line that the check has started.
    static void announce(ServiceView& view);
    // Any thread: the exchange; `time_limit_ms` 0 is the usual limit.
    static LatestVersion fetch(const ServiceEndpoints& endpoints, long time_limit_ms = 0);
    // GUI thread: the log lines only; true for a new version, which the
    // caller offers in its own way (the main window's bar at start-up, so
    // the question never takes the keyboard from a user who is typing).
    static bool present_log(const LatestVersion& latest, const ServiceEndpoints& endpoints, ServiceView& view);
    // GUI thread: the log lines and, for a new version, the question.
    static void present(const LatestVersion& latest, const ServiceEndpoints& endpoints, ServiceView& view,
                        PlatformUi& ui);
};
