#pragma once
// PlatformUi on Qt: message boxes, file and folder dialogs, the input box,
// the clipboard, the default browser and detached processes. Texts and paths
// arrive and leave as GBK and are converted here. GUI thread only.
#include "platform/PlatformUi.h"

#include <QString>

class QWidget;

class QtPlatformUi : public PlatformUi {
public:
    // Dialogs are owned by `parent` (may be set later, e.g. to the main window).
    explicit QtPlatformUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer messageBoxUtf8(const std::string& utf8Text, const std::string& caption, Icon icon, Buttons buttons) override;
    // File dialogs start at `initialDir`, which may end with a file name the
    // dialog then offers. An empty or relative one starts in the folder of
    // the last file chosen in either dialog, before any in the user's
    // documents folder (or home): never in the working directory, which for
    // a program started from a terminal or script is no place for sketches.
    std::string openFileName(const std::string& title, const std::string& filter,
                             const std::string& initialDir) override;
    std::string saveFileName(const std::string& title, const std::string& filter, const std::string& initialDir,
                             int* selectedFilter) override;
    // Starts where the file dialogs start without a folder of their own.
    std::string chooseFolder(const std::string& title) override;
    bool inputBox(const std::string& prompt, const std::string& caption, std::string& value) override;
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;
    bool openUrl(const std::string& url) override;
    bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir) override;

private:
    QString dialogStart(const std::string& initial) const;
    void remember(const QString& chosenFile);

    QWidget* parent_;
    QString lastFolder_;  // native, absolute; empty until a file was chosen
};
