// runInBackground: the result reaches the context's thread, and a context
// that is gone drops it.
#include "editor/BackgroundTask.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// Processes events until `done` holds or five seconds pass.
template <typename Pred>
bool waitFor(Pred done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

TEST(BackgroundTask, ResultArrivesOnTheContextsThread) {
    QObject context;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    int result = 0;
    runInBackground(
        &context,
        [&workThread] {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](int r) {
            doneThread = QThread::currentThread();
            result = r;
        });
    // The result stays 0 until the done callback runs, so waiting for a nonzero value means
    // waiting for delivery through this thread's event loop.
    ASSERT_TRUE(waitFor([&] { return result != 0; }));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(doneThread, context.thread());
    EXPECT_NE(workThread, context.thread());
}

TEST(BackgroundTask, ContextDestroyedFirstDropsTheResult) {
    auto context = std::make_unique<QObject>();
    std::atomic<bool> release{false};
    bool delivered = false;
    auto future = runInBackground(
        context.get(),
        [&release] {
            while (!release) QThread::yieldCurrentThread();
        },
        [&delivered] { delivered = true; });
    // The context is destroyed while the work still spins on release, so its result can only be
    // ready after the context is gone.
    context.reset();
    release = true;
    future.waitForFinished();
    // Any delivery already posted to this thread runs here, so a result that was not dropped would
    // set delivered before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}
