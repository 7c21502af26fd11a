#pragma once
// ServiceCallRunner: the one way an online window makes its web service
// calls, so the window never freezes and each handler is a few lines.
//
//   runner_.call(ServiceRequests::list_code(token, keyword),
//                [this](const ServiceAnswer& answer) { fill(answer); });
//
// A call runs to its end before the calling window takes input again, as the
// common call sequence wants, but the exchange itself runs off the GUI thread
// (runInBackground), so every window keeps painting:
//   1. status label "请求中..." (green); the calling window (and its
//      children) ignores mouse, keys, wheel and closing; busy cursor;
//   2. the exchange on a worker, ending at the latest after the time limit
//      of OnlineContext (a stalled or trickling server becomes a network
//      failure with its message);
//   3. back on the GUI thread: the window takes input again, then
//      CloudApi::finish: "请求结束", the log line, "101" message, "102"
//      session end (token cleared in memory and user.ini, message, the
//      calling window closed unless it is the main window, the login window
//      opened over the main window), network failure and unreadable answer
//      messages;
//   4. only when the answer is a success (any code but 101/102) the
//      handler runs with it; authoring handlers test for "100" themselves.
// run() does steps 1 to 3 for any other exchange (the version check).
//
// One call at a time per runner: a call while one is running is refused
// (returns false). When the window goes away during a call, the answer is
// dropped and input and cursor are restored. GUI thread only.
#include "editor/OnlineContext.h"
#include "net/CloudApi.h"
#include "net/ServiceView.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>

class QLabel;
class QWidget;

class ServiceCallRunner : public QObject, private ServiceView {
    Q_OBJECT
public:
    using AnswerHandler = std::function<void(const ServiceAnswer&)>;

    // `window`: the calling window (a child of it owns the runner);
    // `status`: its status label, or none (the main window has none).
    ServiceCallRunner(OnlineContext& context, QWidget* window, QLabel* status = nullptr);
    ~ServiceCallRunner() override;

    // The code library window shows each answer's msg on its status label.
    void setShowsMessage(bool shows) { showsMessage_ = shows; }

    bool call(const ServiceRequest& request, AnswerHandler onSuccess);
    // Any exchange: `work` runs on a worker (owning what it reads), `done`
    // on the GUI thread with its result after the window takes input again.
    bool run(std::function<std::string()> work, std::function<void(const std::string&)> done);

    bool busy() const { return busy_; }
    OnlineContext& context() { return context_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void block();
    void unblock();

    // ServiceView, for CloudApi.
    void setStatus(const std::string& text, StatusColour colour) override;
    void appendLog(const std::string& text) override;
    void sessionEnded() override;

    OnlineContext& context_;
    QPointer<QWidget> window_;
    QPointer<QLabel> status_;
    CloudApi api_;
    bool showsMessage_ = false;
    bool busy_ = false;
};
