#pragma once
// What a web service call needs of the window that makes it. Implemented by
// the GUI (the login, upload, cloud code and documentation windows, and the
// main window for its own calls); called on the GUI thread only.
#include "net/ServiceTexts.h"

#include <string>

class ServiceView {
public:
    virtual ~ServiceView() = default;

    // The calling window's status label (a window without one ignores it).
    virtual void setStatus(const std::string& text, StatusColour colour) = 0;
    // One line for the main window's log box; the log box adds CR LF.
    virtual void appendLog(const std::string& text) = 0;
    // The session has ended (token already emptied in memory and user.ini,
    // message already shown): close the calling window unless it is the main
    // window, and open the login window modally over the main window.
    virtual void sessionEnded() = 0;
};
