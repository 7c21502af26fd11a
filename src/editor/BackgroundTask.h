#pragma once
// runInBackground: the one way ZAV runs work off the GUI thread and hands the
// result back.
//
//   runInBackground(window, [=] { return fetch(...); },
//                   [this](Result r) { show(r); });
//
// `work` runs on Qt's global thread pool and must not touch widgets. `done`
// runs afterwards on the thread of `context` (the GUI thread for a window)
// with work's result, unless `context` has been destroyed by then: the
// watcher that delivers the result is a child of `context`, so it goes with
// it and the result is dropped. `work` must therefore own (copy) everything
// it reads; it never sees `context` itself.
//
// Returns the future so a caller that must wait (shut-down, tests) can.
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

template <typename Work, typename Done>
auto runInBackground(QObject* context, Work work, Done done) {
    using Result = std::invoke_result_t<Work>;
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)]() mutable {
        if constexpr (std::is_void_v<Result>)
            done();
        else
            done(watcher->future().result());
        watcher->deleteLater();
    });
    QFuture<Result> future = QtConcurrent::run(std::move(work));
    watcher->setFuture(future);
    return future;
}
