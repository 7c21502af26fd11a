// The documentation synchronisation without a window: requests, records,
// progress, the rewrite of a real lib.db, and every answer that must leave
// the local documentation as it was. The service is the scripted loopback
// one; answers the real service gives are covered end to end elsewhere.
#include "app/DocSync.h"
#include "docdb/DocListLoader.h"
#include "docdb/SqliteDb.h"
#include "net/JsonDoc.h"
#include "platform/TextCodec.h"

#include "support/FakeWebService.h"
#include "support/LibDbFixture.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Paths of the group list and the entry list; the fake service answers by path.
const char* const groupsPath = "/index.php/Api/Lib/getgroup";
const char* const entriesPath = "/index.php/Api/Lib/updatedocs";

// One group id comes as a number and the other as text; both must end up as integers.
const std::string groupsAnswer =
    u8str(u8R"({"code":100,"msg":"获取成功","data":[{"Id":1,"name":"程序结构"},{"Id":"7","name":"扩展"}]})");
// One element as a JSON text, one empty, one object; ids as text or number.
const std::string entriesAnswer = u8str(
    u8R"({"code":"100","msg":"同步成功","data":[)"
    u8R"("{\"Id\":1001,\"type\":1,\"t_class\":1,\"cn\":\"函数\",\"en\":\"void\",\"is_fun\":0,\"content\":\"不交回值\"}",)"
    u8R"("",)"
    u8R"({"Id":"7001","type":"7","t_class":"2","cn":"闪烁","en":"blink","is_fun":"1","content":"灯闪一下\r\n例：闪烁();"}]})");

// Collects what DocSync reports, so tests can compare the log lines and every (done, total)
// progress pair in call order.
class RecordingView : public DocSyncView {
public:
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> progress;
    void appendLog(const std::string& line) override { log.push_back(line); }
    void showProgress(int done, int total) override { progress.emplace_back(done, total); }
};

class DocSyncTest : public ::testing::Test {
protected:
    // The directory name is non-ASCII, so the lib.db path carries such characters.
    TempDir dir{u8"同步"};
    std::string path = dir.file("lib.db");
    FakeWebService service;
    RecordingView view;

    // Local documentation before a sync: one group and one entry whose id 1001 is also in
    // entriesAnswer, so a kept old row is recognisable by its old name and text.
    LibDbFixture::Contents previous() const {
        LibDbFixture::Contents c;
        c.groups = {{1, "旧结构"}};
        c.entries = {{1001, 1, 1, "旧函数", "void", "旧说明", 0}};
        return c;
    }
    // Runs one synchronous sync against the fake service into path, reporting to view.
    DocSync::Result run() { return DocSync::run(ServiceEndpoints(service.host_port(), "www.x.cn"), path, view); }
    DocList load() const {
        DocList docs;
        // A failed load is recorded as a test failure, but the helper still returns whatever docs
        // holds.
        EXPECT_EQ(DocListLoader::loadFile(path, docs), DocListLoader::Result::Ok);
        return docs;
    }
};

}  // namespace

TEST_F(DocSyncTest, FirstStartFetchesWithGetAndFillsLibDb) {
    ASSERT_TRUE(LibDbFixture::create(path));
    service.on(groupsPath, FakeWebService::json(groupsAnswer));
    service.on(entriesPath, FakeWebService::json(entriesAnswer));

    const DocSync::Result result = run();
    ASSERT_EQ(result.status, DocSync::Status::Done);
    EXPECT_TRUE(result.rewritten);

    const auto requests = service.requests();
    // Without my_docs, both lists are fetched with a plain GET and nothing is sent along.
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.query, "");
        EXPECT_EQ(r.body, "");
    }
    EXPECT_EQ(requests[0].path, groupsPath);
    EXPECT_EQ(requests[1].path, entriesPath);

    EXPECT_EQ(view.log, (std::vector<std::string>{"获取成功", "同步成功"}));
    // The total counts all three data elements, the empty one too; done jumps from 1 to 3 because
    // the skipped element reports no progress.
    EXPECT_EQ(view.progress, (std::vector<std::pair<int, int>>{{1, 3}, {3, 3}})) << "the empty element is skipped";

    const DocList docs = load();
    // Two groups, then two entries: groups come first, so docs[1] is the group whose id came as
    // "7", and docs[3] is entry 7001, whose numeric fields were all given as text.
    ASSERT_EQ(docs.size(), 4u);
    EXPECT_EQ(docs[1].kind, DocRecord::Group);
    EXPECT_EQ(docs[1].id, 7);
    EXPECT_EQ(docs[1].name, "扩展");
    EXPECT_EQ(docs[3].id, 7001);
    EXPECT_EQ(docs[3].type, 7);
    EXPECT_EQ(docs[3].t_class, 2);
    EXPECT_EQ(docs[3].is_fun, 1);
    EXPECT_EQ(docs[3].name, "闪烁");
    // The line break and full-width characters of the content come through unchanged.
    EXPECT_EQ(docs[3].content, "灯闪一下\r\n例：闪烁();");
    // result.records is the same list in the same order; records[2] is entry 1001.
    ASSERT_EQ(result.records.size(), docs.size());
    EXPECT_EQ(result.records[2].en, "void");
}

TEST_F(DocSyncTest, AddedExtensionGroupsArePostedGEncoded) {
    LibDbFixture::Contents c = previous();
    // With extension groups 7 and 9 in my_docs, both requests change to POST.
    c.myDocs = {7, 9};
    ASSERT_TRUE(LibDbFixture::create(path, c));
    service.on(groupsPath, FakeWebService::json(groupsAnswer));
    service.on(entriesPath, FakeWebService::json(entriesAnswer));

    ASSERT_EQ(run().status, DocSync::Status::Done);
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.method, "POST");
        // The body is ids=7,9, with every byte written as a percent escape, digits and commas
        // alike: '7' is 0x37, ',' is 0x2C and '9' is 0x39.
        EXPECT_EQ(r.body, "ids=%37%2C%39%2C");
        EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    }
}

// Every answer that is not a success ends the run before lib.db is touched.
TEST_F(DocSyncTest, AnswersThatAreNotASuccessLeaveTheLocalDocumentation) {
    // A code of 101 or 102, given as a number or as text, ends the run with its msg. A reply that
    // is empty, not JSON, without data, or whose data has no usable element ends it with an empty
    // msg.
    struct Case {
        const char* name;
        FakeWebService::Reply groups;
        FakeWebService::Reply entries;
        DocSync::Status status;
        std::string msg;
    } cases[] = {
        {"groups empty", FakeWebService::text("", 500), FakeWebService::json(entriesAnswer),
         DocSync::Status::GroupsUnusable, ""},
        {"groups not JSON", FakeWebService::text("<html>oops</html>"), FakeWebService::json(entriesAnswer),
         DocSync::Status::GroupsUnusable, ""},
        {"groups without data", FakeWebService::json(u8R"({"code":100,"msg":"好"})"),
         FakeWebService::json(entriesAnswer), DocSync::Status::GroupsUnusable, ""},
        {"groups 101", FakeWebService::json(u8R"({"code":101,"msg":"服务维护中"})"),
         FakeWebService::json(entriesAnswer), DocSync::Status::Refused, "服务维护中"},
        {"groups 102", FakeWebService::json(u8R"({"code":"102","msg":"请重新登录"})"),
         FakeWebService::json(entriesAnswer), DocSync::Status::SessionEnded, "请重新登录"},
        {"entries empty (service stopped)", FakeWebService::json(groupsAnswer), FakeWebService::text("", 404),
         DocSync::Status::EntriesUnusable, ""},
        {"entries with an empty data list", FakeWebService::json(groupsAnswer),
         FakeWebService::json(u8R"({"code":100,"msg":"","data":[]})"), DocSync::Status::EntriesUnusable, ""},
        {"entries with only empty elements", FakeWebService::json(groupsAnswer),
         FakeWebService::json(u8R"({"code":100,"msg":"","data":["",""]})"), DocSync::Status::EntriesUnusable, ""},
        {"entries 101", FakeWebService::json(groupsAnswer), FakeWebService::json(u8R"({"code":101,"msg":"失败"})"),
         DocSync::Status::Refused, "失败"},
        {"entries 102", FakeWebService::json(groupsAnswer), FakeWebService::json(u8R"({"code":102,"msg":"过期"})"),
         DocSync::Status::SessionEnded, "过期"},
    };
    // lib.db is created once; every case then checks that it still holds the same two rows.
    ASSERT_TRUE(LibDbFixture::create(path, previous()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets both routes anew before its run.
        service.on(groupsPath, c.groups);
        service.on(entriesPath, c.entries);
        const DocSync::Result result = run();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.msg, c.msg);
        EXPECT_FALSE(result.rewritten);
        const DocList docs = load();
        ASSERT_EQ(docs.size(), 2u);
        // docs[1] is the old entry, and its old text shows that nothing was rewritten.
        EXPECT_EQ(docs[1].content, "旧说明");
    }
}

TEST_F(DocSyncTest, CodesOtherThan101And102AreASuccess) {
    ASSERT_TRUE(LibDbFixture::create(path, previous()));
    // Codes 200 and 0 both count as success, and an entry without t_class, is_fun or content is
    // still stored.
    service.on(groupsPath, FakeWebService::json(u8R"({"code":200,"msg":"","data":[{"Id":3,"name":"数字"}]})"));
    service.on(entriesPath, FakeWebService::json(u8R"({"code":0,"data":[{"Id":1,"type":3,"cn":"高","en":"HIGH"}]})"));
    const DocSync::Result result = run();
    EXPECT_EQ(result.status, DocSync::Status::Done);
    EXPECT_EQ(view.log, (std::vector<std::string>{"", ""})) << "one log line per answer, even an empty msg";
    // One group and one entry replace the two old rows.
    EXPECT_EQ(load().size(), 2u);
    EXPECT_EQ(load()[1].en, "HIGH");
}

TEST_F(DocSyncTest, AFailedRewriteIsLoggedAndKeepsThePreviousDocumentation) {
    ASSERT_TRUE(LibDbFixture::create(path, previous()));
    {
        // A docs table that refuses every new row.
        SqliteDb db;
        db.open(path);
        // The trigger makes every insert into docs fail, so the rewrite fails even though both
        // answers succeeded.
        ASSERT_TRUE(db.exec("create trigger refuse before insert on docs begin select raise(abort, 'no'); end"));
        db.close();
    }
    service.on(groupsPath, FakeWebService::json(groupsAnswer));
    service.on(entriesPath, FakeWebService::json(entriesAnswer));
    const DocSync::Result result = run();
    // The fetch itself succeeded, so the status stays Done and only rewritten reports the failure.
    EXPECT_EQ(result.status, DocSync::Status::Done);
    EXPECT_FALSE(result.rewritten);
    EXPECT_EQ(result.records.size(), 4u) << "the fetched records still reach the caller";
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log.back(), "抱歉，本地数据库异常，无法正常同步缓存！");
    const DocList docs = load();
    ASSERT_EQ(docs.size(), 2u);
    // The old group row is still there after the failed inserts.
    EXPECT_EQ(docs[0].name, "旧结构");
}

TEST(DocSyncProgress, LinesFollowThePercentTruncated) {
    const std::string bar = "▋";
    auto bars = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += bar;
        return s;
    };
    // Pins the byte form of the bar, so the expected strings built from it match the produced
    // lines byte for byte.
    EXPECT_EQ(bar, "\xA8\x83");
    // The percent is done*100/total rounded down, and the bar count is half of it, rounded down.
    // So 1/3 gives 33% and 16 bars, 2/3 gives 66% and 33, 1/200 gives 0% and none, and 3/3 gives
    // 100% and 50, followed by a completion line.
    struct Case {
        int done, total;
        std::vector<std::string> lines;
    } cases[] = {
        {1, 3, {"更新进度：" + bars(16) + "33%"}},
        {2, 3, {"更新进度：" + bars(33) + "66%"}},
        {1, 200, {"更新进度：0%"}},
        {3, 3, {"更新进度：" + bars(50) + "100%", "更新完成"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DocSync::progressLines(c.done, c.total), c.lines) << c.done << "/" << c.total;
}
