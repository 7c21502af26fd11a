#pragma once
// PlatformUi on Qt: message boxes, file and folder dialogs, the input box,
// the clipboard, the default browser and detached processes. Texts and paths
// arrive and leave as GBK and are converted here. GUI thread only.
#include "platform/PlatformUi.h"

class QWidget;

class QtPlatformUi : public PlatformUi {
public:
    // Dialogs are owned by `parent` (may be set later, e.g. to the main window).
    explicit QtPlatformUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer messageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;
    std::string openFileName(const std::string& title, const std::string& filter,
                             const std::string& initialDir) override;
    // `initialDir` may end with a file name, which the dialog then offers.
    std::string saveFileName(const std::string& title, const std::string& filter, const std::string& initialDir,
                             int* selectedFilter) override;
    std::string chooseFolder(const std::string& title) override;
    bool inputBox(const std::string& prompt, const std::string& caption, std::string& value) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;
    void openUrl(const std::string& url) override;
    bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir) override;

private:
    QWidget* parent_;
};
