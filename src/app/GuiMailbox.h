#pragma once
// GuiMailbox: hands results from threads the window does not own (detached
// workers that may outlive it) to the thread of one QObject, the owner.
//
// post() may run on any thread at any time: while the mailbox is open it
// queues `call` to run on the owner's thread (Qt drops the call when the owner
// is destroyed before it runs); once close() has run, post() does nothing and
// touches neither the owner nor the application object.
//
// close() runs on the owner's thread before the owner goes away, first thing
// in its destructor; it waits for a post() in progress, so no call is ever
// queued to a destroyed owner. Workers hold the mailbox by shared_ptr, so it
// lives as long as the last of them.
#include <QObject>

#include <functional>
#include <mutex>

class GuiMailbox {
public:
    explicit GuiMailbox(QObject* owner);
    GuiMailbox(const GuiMailbox&) = delete;
    GuiMailbox& operator=(const GuiMailbox&) = delete;

    // Any thread. Returns false when the mailbox was closed (nothing queued).
    bool post(std::function<void()> call);
    // The owner's thread.
    void close();

private:
    std::mutex mutex_;
    QObject* owner_;
};
