#pragma once
// What every online window (login, upload, code library, documentation
// editor and entry, extension documents) needs to make its web service calls
// through ServiceCallRunner. Owned by the main window for the whole run;
// windows keep a reference. GUI thread only.
#include "net/ServiceEndpoints.h"

#include <functional>
#include <string>

class PlatformUi;
class QWidget;
class UserSession;

struct OnlineContext {
    ServiceEndpoints endpoints;
    UserSession& session;
    PlatformUi& ui;
    // The main window: parent of the windows opened after a call, and the one
    // calling window a session end does not close.
    QWidget* mainWindow = nullptr;
    // One line for the main window's log box (GBK; the box adds the break).
    std::function<void(const std::string&)> appendLog;
    // Opens the login window modally over the main window (session end).
    std::function<void()> openLoginWindow;
    // Limit of each exchange in milliseconds; 0 is NetLimits' limit.
    long timeLimitMs = 0;
};
