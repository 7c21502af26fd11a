#pragma once
// Scripted PlatformUi for tests: records every request in `calls` (in order)
// and answers from the queues a test fills; an empty queue gives the
// "cancelled" answer (Cancel/No, empty path, false).
#include "platform/PlatformUi.h"
#include "platform/TextCodec.h"

#include <deque>
#include <string>
#include <vector>

class FakePlatformUi : public PlatformUi {
public:
    struct Call {
        std::string kind;     // "message", "open", "save", "folder", "input", "url", "process", "clipboard"
        std::string text;     // message text, dialog title, prompt, url or program
        std::string caption;  // caption, filter or working dir
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        std::vector<std::string> arguments;
    };

    std::vector<Call> calls;
    std::deque<Answer> answers;       // for message boxes with a choice
    std::deque<std::string> paths;    // open/save/folder dialogs
    std::deque<std::string> inputs;   // input boxes; empty queue = cancelled
    std::deque<int> selectedFilters;  // save dialog filter index answers
    std::string clipboard;
    bool processStarts = true;
    bool browserStarts = true;  // what openUrl answers

    // A message's text is recorded in GBK (characters GBK lacks as "?"), and
    // as given, in UTF-8, as its one argument.
    Answer messageBoxUtf8(const std::string& utf8Text, const std::string& caption, Icon icon,
                          Buttons buttons) override {
        calls.push_back({"message", utf8_to_gbk(utf8Text), caption, icon, buttons, {utf8Text}});
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string openFileName(const std::string& title, const std::string& filter, const std::string&) override {
        calls.push_back({"open", title, filter, Icon::None, Buttons::Ok, {}});
        return pop(paths);
    }
    std::string saveFileName(const std::string& title, const std::string& filter, const std::string&,
                             int* selectedFilter) override {
        calls.push_back({"save", title, filter, Icon::None, Buttons::Ok, {}});
        if (selectedFilter && !selectedFilters.empty()) {
            *selectedFilter = selectedFilters.front();
            selectedFilters.pop_front();
        }
        return pop(paths);
    }
    std::string chooseFolder(const std::string& title) override {
        calls.push_back({"folder", title, "", Icon::None, Buttons::Ok, {}});
        return pop(paths);
    }
    bool inputBox(const std::string& prompt, const std::string& caption, std::string& value) override {
        calls.push_back({"input", prompt, caption, Icon::None, Buttons::Ok, {}});
        if (inputs.empty()) return false;
        value = pop(inputs);
        return true;
    }
    std::string clipboardText() override { return clipboard; }
    void setClipboardText(const std::string& text) override {
        calls.push_back({"clipboard", text, "", Icon::None, Buttons::Ok, {}});
        clipboard = text;
    }
    bool openUrl(const std::string& url) override {
        calls.push_back({"url", url, "", Icon::None, Buttons::Ok, {}});
        return browserStarts;
    }
    bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir) override {
        calls.push_back({"process", program, workingDir, Icon::None, Buttons::Ok, arguments});
        return processStarts;
    }

    // Calls of one kind, for assertions.
    std::vector<Call> callsOf(const std::string& kind) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

private:
    static std::string pop(std::deque<std::string>& q) {
        if (q.empty()) return std::string();
        std::string s = q.front();
        q.pop_front();
        return s;
    }
};
