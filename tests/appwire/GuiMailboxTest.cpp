// Results posted from a worker thread reach the owner's thread while the
// mailbox is open, and nothing after it is closed.
#include "app/GuiMailbox.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(GuiMailbox, PostsFromAWorkerRunOnTheOwnersThreadUntilClosed) {
    QObject owner;
    GuiMailbox mailbox(&owner);
    QThread* ranOn = nullptr;
    std::atomic<bool> posted{false};
    std::thread worker([&] { posted = mailbox.post([&] { ranOn = QThread::currentThread(); }); });
    worker.join();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranOn != nullptr; }, 5000));
    EXPECT_EQ(ranOn, owner.thread());

    mailbox.close();
    bool ranAfterClose = false;
    std::thread late([&] { posted = mailbox.post([&] { ranAfterClose = true; }); });
    late.join();
    EXPECT_FALSE(posted);
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ranAfterClose);
}
