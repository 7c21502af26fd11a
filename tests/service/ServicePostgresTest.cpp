// What only the PostgreSQL store faces: the database going away and coming
// back, statements held up by locks, and several service processes sharing
// one database (tokens, uniqueness and acknowledged uploads across them).
#include "service/ServiceClient.h"
#include "service/StoreProbe.h"
#include "service/TestStores.h"

#include "ServiceTexts.h"
#include "platform/TextCodec.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Turns one of the service's UTF-8 texts into GBK, the form in which CloudApi hands msg to the
// editor.
std::string gbk(Utf8Literal utf8) { return utf8_to_gbk(utf8.str()); }

// Lists with an empty keyword and gathers the titles; a refused list is recorded as a failure but
// not stopped, so an empty set returns and the caller's comparison fails as well.
std::set<std::string> titlesOf(ServiceClient& client) {
    ServiceAnswer list = client.api.list_code("");
    EXPECT_EQ(list.code, "100") << client.messages();
    std::set<std::string> titles;
    for (int i = 0; i < list.doc.count("list"); ++i)
        titles.insert(list.doc.get_text("list[" + std::to_string(i) + "].title"));
    return titles;
}

TEST(ServicePostgresTest, AnOutageIsAnsweredWithARefusalAndTheServiceRecovers) {
    auto service = TestStores::start();
    ServiceClient client(service->host());
    client.logInAs("outage", "secret1");
    ASSERT_EQ(client.api.upload_code("a", "before", "", false).code, "100");

    // Only the database stops; the service process keeps running and must answer on its own.
    PostgresCluster::shared().halt();
    // Asked three times, so every request during the outage is refused the same way, not just the
    // first.
    for (int i = 0; i < 3; ++i) {
        ServiceAnswer during = client.api.list_code("");
        EXPECT_EQ(during.code, "101");
        EXPECT_EQ(during.msg, gbk(ServiceTexts::serviceUnavailable));
    }
    // An upload during the outage is refused too, which is why "during" is missing from the titles
    // at the end.
    EXPECT_EQ(client.api.upload_code("b", "during", "", false).code, "101");
    PostgresCluster::shared().resume();

    // No restart of the service: the next requests work.
    EXPECT_EQ(client.api.upload_code("c", "after", "", false).code, "100") << client.messages();
    // Only the two uploads answered "100" are stored.
    EXPECT_EQ(titlesOf(client), (std::set<std::string>{"before", "after"}));
}

TEST(ServicePostgresTest, AStatementHeldUpByALockEndsWithARefusal) {
    // The statement timeout option makes a statement waiting on a lock end with a refusal instead
    // of waiting for the lock holder.
    auto service = TestStores::start({"--statement-timeout", "300"});
    ServiceClient client(service->host());
    client.logInAs("waiter", "secret1");

    // Another session holds the code table.
    PGconn* other = PQconnectdb(service->db().c_str());
    ASSERT_EQ(PQstatus(other), CONNECTION_OK);
    // BEGIN opens a transaction, so the lock taken next stays held until the ROLLBACK below.
    PQclear(PQexec(other, "BEGIN"));
    // ACCESS EXCLUSIVE conflicts with every other lock mode in PostgreSQL, so even the service's
    // reads of codes have to wait.
    PGresult* locked = PQexec(other, "LOCK TABLE codes IN ACCESS EXCLUSIVE MODE");
    ASSERT_EQ(PQresultStatus(locked), PGRES_COMMAND_OK);
    PQclear(locked);

    // The upload waits on the lock until the statement timeout ends it, and the answer is the same
    // text as for an outage.
    ServiceAnswer held = client.api.upload_code("x", "held", "", false);
    EXPECT_EQ(held.code, "101");
    EXPECT_EQ(held.msg, gbk(ServiceTexts::serviceUnavailable));

    // Rolling back releases the lock; PQfinish closes the second connection.
    PQclear(PQexec(other, "ROLLBACK"));
    PQfinish(other);
    // A second upload of a stored title would be refused as taken, so success here shows the
    // refused upload stored no row.
    EXPECT_EQ(client.api.upload_code("x", "held", "", false).code, "100") << "the refused upload left nothing behind";
}

// Two service processes on one fresh database; members initialise in declaration order, so db
// exists before either start call uses it.
class ServiceScaleOutTest : public ::testing::Test {
protected:
    std::string db = TestStores::freshDatabase();
    std::unique_ptr<LiveService> first = TestStores::start({}, db);
    std::unique_ptr<LiveService> second = TestStores::start({}, db);
};

TEST_F(ServiceScaleOutTest, ATokenFromOneProcessWorksOnTheOther) {
    ServiceClient one(first->host());
    one.logInAs("roamer", "secret1");
    ASSERT_EQ(one.api.upload_code("x", "from one", "", false).code, "100");
    ServiceClient two(second->host());
    // Only the token is carried over; the second client never logs in, yet sees the upload made
    // through the first process.
    two.session.set_token(one.session.token());
    EXPECT_EQ(titlesOf(two), (std::set<std::string>{"from one"}));
}

TEST_F(ServiceScaleOutTest, UniquenessHoldsAcrossProcesses) {
    std::atomic<int> accounts{0};
    std::vector<std::thread> racers;
    for (int i = 0; i < 8; ++i) {
        racers.emplace_back([&, i] {
            // Odd i goes through first and even i through second, so four racers use each process.
            ServiceClient racer((i % 2 ? first : second)->host());
            // i % 4 < 2 picks "Racer" for i = 0, 1, 4, 5 and "racer" for 2, 3, 6, 7; each spelling
            // reaches both processes, and the names differ only in letter case.
            if (racer.api.register_user(i % 4 < 2 ? "Racer" : "racer", "secret-" + std::to_string(i)).code == "100")
                ++accounts;
        });
    }
    for (auto& t : racers) t.join();
    EXPECT_EQ(accounts.load(), 1);
    // The database itself is counted, not just the answers, so a second row created without a
    // "100" answer would also fail.
    EXPECT_EQ(StoreProbe::value(db, "SELECT count(*) FROM users"), "1");

    ServiceClient owner(first->host());
    owner.logInAs("uploader", "secret1");
    std::atomic<int> rows{0};
    racers.clear();
    for (int i = 0; i < 8; ++i) {
        racers.emplace_back([&, i] {
            ServiceClient racer((i % 2 ? first : second)->host());
            racer.session.set_token(owner.session.token());
            // Every racer sends different code under the same title; exactly one may win.
            if (racer.api.upload_code("v" + std::to_string(i), "同一标题", "", false).code == "100") ++rows;
        });
    }
    for (auto& t : racers) t.join();
    EXPECT_EQ(rows.load(), 1);
    EXPECT_EQ(StoreProbe::value(db, "SELECT count(*) FROM codes"), "1");
}

// Four uploaders share one token, two per process; one process is killed while all are busy, and
// every upload answered "100" must still be stored.
TEST_F(ServiceScaleOutTest, UploadsThroughBothLoseNothingWhenOneProcessIsKilled) {
    ServiceClient owner(first->host());
    owner.logInAs("streamer", "secret1");
    const std::string token = owner.session.token();

    std::mutex mutex;
    std::condition_variable progress;
    std::set<std::string> acknowledged;
    std::atomic<bool> firstKilled{false};
    std::vector<std::thread> uploaders;
    for (int u = 0; u < 4; ++u) {
        uploaders.emplace_back([&, u] {
            // u = 1 and 3 go through first, the process to be killed; u = 0 and 2 go through
            // second.
            LiveService& through = u % 2 ? *first : *second;
            ServiceClient client(through.host());
            client.session.set_token(token);
            for (int i = 0; i < 100000; ++i) {
                const std::string title = "流 " + std::to_string(u) + "-" + std::to_string(i);
                if (client.api.upload_code("x", title, "", false).code != "100") return;  // its process is gone
                std::lock_guard<std::mutex> lock(mutex);
                acknowledged.insert(title);
                progress.notify_all();
                // The survivor's uploaders stop a while after the kill.
                if (firstKilled && acknowledged.size() > 200) return;
            }
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits at most 60 seconds for 80 acknowledged uploads, so uploads through both processes
        // are in flight when the kill comes; the predicate is rechecked after each wakeup.
        ASSERT_TRUE(progress.wait_for(lock, std::chrono::seconds(60), [&] { return acknowledged.size() >= 80; }));
    }
    // The flag is set only after the kill, so the uploaders on second keep going until more than
    // 200 uploads are acknowledged in all.
    first->kill9();
    firstKilled = true;
    for (auto& t : uploaders) t.join();

    // The list is read through the surviving process; first is gone.
    ServiceClient reader(second->host());
    reader.session.set_token(token);
    const std::set<std::string> stored = titlesOf(reader);
    for (const std::string& title : acknowledged) EXPECT_TRUE(stored.count(title)) << title;
    // Stored may exceed acknowledged: a row written just before the kill may never have been
    // answered.
    EXPECT_GE(stored.size(), acknowledged.size());
}

}  // namespace
