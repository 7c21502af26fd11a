#pragma once
// OnlineWindows: where the main window's online commands open their windows.
// It owns the OnlineContext every online window calls through, opens the
// login window (also at a session end), and puts the upload and code
// library windows (and any other window that needs a login) behind the
// login gate of UserSession. Windows open modal with the main window as
// parent. GUI thread only.
#include "editor/OnlineContext.h"

#include <functional>
#include <string>

class PlatformUi;
class QWidget;
class ServiceCallRunner;
class UserSession;

class OnlineWindows {
public:
    struct Editor {
        // The whole text of the sketch the editor shows, UTF-8 as the editor
        // holds it: the cloud keeps UTF-8, so nothing is lost on the way.
        std::function<std::string()> sketchText;
        // Opens a new tab holding the text (UTF-8), undoably.
        std::function<void(const std::string&)> openSketch;
    };

    OnlineWindows(QWidget* mainWindow, PlatformUi& ui, UserSession& session, ServiceEndpoints endpoints,
                  std::function<void(const std::string&)> appendLog, Editor editor);

    OnlineContext& context() { return context_; }
    // Calls the main window makes itself (版本更新).
    ServiceCallRunner& mainWindowRunner() { return *mainRunner_; }

    void openLogin();
    // The login gate: `openTarget` now, or after the next successful login.
    void gate(std::function<void()> openTarget);
    // 上传云端, 我的代码 and 提供文档, through the gate.
    void upload();
    void myCode();
    void provideDocs();

private:
    void openUploadWindow();
    void openCodeLibraryWindow();

    OnlineContext context_;
    Editor editor_;
    ServiceCallRunner* mainRunner_ = nullptr;
};
