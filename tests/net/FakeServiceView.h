#pragma once
// A ServiceView that records what a web service call showed: status texts
// with their colours, log lines, and how often the session end arrived.
#include "net/ServiceView.h"

#include <string>
#include <vector>

class FakeServiceView : public ServiceView {
public:
    struct Status {
        std::string text;
        StatusColour colour;
    };
    std::vector<Status> statuses;
    std::vector<std::string> log;
    int sessionEnds = 0;

    void setStatus(const std::string& text, StatusColour colour) override { statuses.push_back({text, colour}); }
    void appendLog(const std::string& text) override { log.push_back(text); }
    void sessionEnded() override { ++sessionEnds; }
};
