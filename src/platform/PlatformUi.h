#pragma once
// Everything ZAV's logic asks of the desktop outside its own windows: message
// boxes, questions, file and folder choosers, an input box, the clipboard, the
// default browser and starting processes.
//
// Logic classes receive a PlatformUi& and never open a dialog themselves. The
// app provides the Qt implementation (QtPlatformUi); tests use a scripted fake
// (tests/support/FakePlatformUi) that records every request and answers as
// told. All texts are GBK; paths (of the file dialogs, the folder chooser and
// startProcess) are the file system's own bytes, as FileSystem has them.
// Called on the GUI thread only.
#include "TextCodec.h"

#include <string>
#include <vector>

class PlatformUi {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    // SaveDiscardCancel: "保存" / "不保存" / "取消", for unsaved changes.
    enum class Buttons { Ok, OkCancel, YesNo, SaveDiscardCancel };
    enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

    // The caption a box shows when none is given.
    static constexpr const char* defaultCaption = "信息：";

    virtual ~PlatformUi() = default;

    // A modal message box; returns the button pressed (Ok for a plain box).
    Answer messageBox(const std::string& text, const std::string& caption = defaultCaption, Icon icon = Icon::None,
                      Buttons buttons = Buttons::Ok) {
        return messageBoxUtf8(gbk_to_utf8(text), caption, icon, buttons);
    }
    // The same with the text in UTF-8: for a text that names a file or
    // characters GBK cannot hold, which must be shown as they are. The
    // caption stays GBK.
    virtual Answer messageBoxUtf8(const std::string& utf8Text, const std::string& caption = defaultCaption,
                                  Icon icon = Icon::None, Buttons buttons = Buttons::Ok) = 0;
    // OK/Cancel question; true for OK.
    bool askOkCancel(const std::string& text, const std::string& caption = defaultCaption, Icon icon = Icon::Question) {
        return askOkCancelUtf8(gbk_to_utf8(text), caption, icon);
    }
    bool askOkCancelUtf8(const std::string& utf8Text, const std::string& caption = defaultCaption,
                         Icon icon = Icon::Question) {
        return messageBoxUtf8(utf8Text, caption, icon, Buttons::OkCancel) == Answer::Ok;
    }

    // File dialogs. `filter` is in the Windows form "描述|*.ino|描述2|*.c";
    // `selectedFilter` (0-based) is in/out. An empty result means cancelled.
    virtual std::string openFileName(const std::string& title, const std::string& filter,
                                     const std::string& initialDir) = 0;
    virtual std::string saveFileName(const std::string& title, const std::string& filter, const std::string& initialDir,
                                     int* selectedFilter = nullptr) = 0;
    // Folder chooser; empty when cancelled.
    virtual std::string chooseFolder(const std::string& title) = 0;
    // Single-line input; returns false when cancelled.
    virtual bool inputBox(const std::string& prompt, const std::string& caption, std::string& value) = 0;

    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    // Hands the address to the default browser; false when no browser could
    // be started (the caller tells the user).
    virtual bool openUrl(const std::string& url) = 0;
    // Starts a detached process with its arguments as a list (no shell). True
    // when it started.
    virtual bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingDir = std::string()) = 0;
};
