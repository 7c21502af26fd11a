/*
 * Opens the main window's online windows. Each is created on the heap with the main window as its
 * parent and shown at once. The upload, code library and doc editor windows first pass through the
 * session's login gate, with openLogin as the way round when no one is logged in.
 */
#include "app/OnlineWindows.h"

#include "app/CodeLibraryWindow.h"
#include "app/LoginDialog.h"
#include "app/UploadWindow.h"
#include "authoring/DocEditorWindow.h"
#include "editor/ServiceCallRunner.h"
#include "net/UserSession.h"

#include <QWidget>

#include <utility>

OnlineWindows::OnlineWindows(QWidget* mainWindow, PlatformUi& ui, UserSession& session, ServiceEndpoints endpoints,
                             std::function<void(const std::string&)> appendLog, Editor editor)
    : context_{std::move(endpoints), session, ui, mainWindow, std::move(appendLog), {}, 0}, editor_(std::move(editor)) {
    // Lets any window holding the context open the login window through openLogin.
    context_.openLoginWindow = [this] { openLogin(); };
    mainRunner_ = new ServiceCallRunner(context_, mainWindow);
}

void OnlineWindows::openLogin() { (new LoginDialog(context_, context_.mainWindow))->show(); }

void OnlineWindows::gate(std::function<void()> openTarget) {
    context_.session.gate(std::move(openTarget), [this] { openLogin(); });
}

void OnlineWindows::upload() {
    gate([this] { openUploadWindow(); });
}

void OnlineWindows::myCode() {
    gate([this] { openCodeLibraryWindow(); });
}

void OnlineWindows::provideDocs() {
    gate([this] { (new DocEditorWindow(context_, context_.mainWindow))->show(); });
}

// The upload window gets the sketch text getter and, as the step to run after an upload answer, a
// call that opens the code library window.
void OnlineWindows::openUploadWindow() {
    (new UploadWindow(
         context_, editor_.sketchText, [this] { openCodeLibraryWindow(); }, context_.mainWindow))
        ->show();
}

void OnlineWindows::openCodeLibraryWindow() {
    (new CodeLibraryWindow(context_, editor_.openSketch, context_.mainWindow))->show();
}
