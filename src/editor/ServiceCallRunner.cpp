/*
 * Runs one exchange at a time for a window. block() sets busy_, installs an application-wide event
 * filter and pushes a wait cursor. The work runs through runInBackground, and its completion on
 * the GUI thread unblocks before anything else. eventFilter holds back user input, shortcuts and
 * closing, but only for the calling window and its widgets. As CloudApi's ServiceView, the runner
 * routes status text to the window's label, log lines to the context and session ends to the login
 * window.
 */
#include "editor/ServiceCallRunner.h"

#include "editor/BackgroundTask.h"
#include "editor/QtGbk.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include <utility>

namespace {

// Events through which a user acts on a window; painting, resizing and
// timers pass.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop: return true;
    default: return false;
    }
}

}  // namespace

// The runner is a child of the window, so it is destroyed with it; api_ reports back to this
// object as its view.
ServiceCallRunner::ServiceCallRunner(OnlineContext& context, QWidget* window, QLabel* status)
    : QObject(window),
      context_(context),
      window_(window),
      status_(status),
      api_(context.endpoints, context.session, *this, context.ui) {}

// Without this, a destroyed runner would leave its filter installed and its wait cursor on Qt's
// override stack.
ServiceCallRunner::~ServiceCallRunner() {
    if (busy_) unblock();
}

bool ServiceCallRunner::call(const ServiceRequest& request, AnswerHandler onSuccess) {
    // Refusing a second call keeps block and unblock paired: one filter and one override cursor
    // per call.
    if (busy_) return false;
    api_.begin();
    block();
    // The endpoints and the limit are copied into the worker lambda, so the worker never reads
    // context_.
    const ServiceEndpoints endpoints = context_.endpoints;
    const long limit = context_.timeLimitMs;
    runInBackground(
        this, [endpoints, request, limit] { return CloudApi::fetch(endpoints, request, limit); },
        [this, request, onSuccess = std::move(onSuccess)](const ServiceExchange& exchanged) {
            // Unblocking first matters because finish may end the session and close this window.
            // While busy_ is set, the filter would ignore that Close.
            unblock();
            const ServiceAnswer answer = api_.finish(request, exchanged);
            if (answer.succeeded() && onSuccess) onSuccess(answer);
        });
    return true;
}

bool ServiceCallRunner::run(std::function<std::string()> work, std::function<void(const std::string&)> done) {
    if (busy_) return false;
    block();
    runInBackground(this, std::move(work), [this, done = std::move(done)](const std::string& result) {
        unblock();
        if (done) done(result);
    });
    return true;
}

void ServiceCallRunner::block() {
    busy_ = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ServiceCallRunner::unblock() {
    busy_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool ServiceCallRunner::eventFilter(QObject* watched, QEvent* event) {
    // Everything passes while idle, once the window is gone (the QPointer is null), or for
    // non-widget objects.
    if (!busy_ || !window_ || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Widgets outside the calling window, such as other windows, stay fully usable.
    if (widget != window_ && !window_->isAncestorOf(widget)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken by the widget: no menu or window shortcut fires either.
        event->accept();
        return true;
    }
    // Closing is held back so the window, which owns this runner, stays open while a completion is
    // pending.
    if (event->type() == QEvent::Close && widget == window_) {
        event->ignore();
        return true;
    }
    // Paint, resize, timer and similar events return false and are delivered normally.
    return isUserInput(event->type());
}

void ServiceCallRunner::setStatus(const std::string& text, StatusColour colour) {
    if (!status_) return;
    status_->setText(QtGbk::toQ(text));
    // The colour is written into a style sheet; for example, red 0, green 128, blue 0 gives
    // "color: rgb(0, 128, 0)".
    status_->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(%1, %2, %3); }").arg(colour.red).arg(colour.green).arg(colour.blue));
}

// Every text goes to the log. It also replaces the status label only when showsMessage_ is set.
void ServiceCallRunner::appendLog(const std::string& text) {
    if (context_.appendLog) context_.appendLog(text);
    // An answer without a msg (a failed exchange) leaves "请求结束" standing.
    if (showsMessage_ && status_ && !text.empty()) status_->setText(QtGbk::toQ(text));
}

void ServiceCallRunner::sessionEnded() {
    // The main window is never closed here; any other calling window is closed before the login
    // window opens.
    if (window_ && window_ != context_.mainWindow) window_->close();
    if (context_.openLoginWindow) context_.openLoginWindow();
}
