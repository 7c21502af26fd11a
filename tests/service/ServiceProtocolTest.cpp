// The service's contract, driven over loopback by the editor's own CloudApi
// (real libcurl, real encodings): every endpoint, each code path, texts with
// Chinese, "&", "=", "%", "+" and blanks, expired tokens and the refusals.
// Compiled once per store (TestStores).
#include "service/ServiceClient.h"
#include "service/StoreProbe.h"
#include "service/TestStores.h"

#include "CallOutcome.h"
#include "ServiceTexts.h"
#include "docdb/Base64.h"
#include "net/HttpRequestOptions.h"
#include "net/ServiceRequests.h"
#include "net/VersionCheck.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <type_traits>

namespace {

// A service message as the editor sees it (GBK).
std::string gbk(Utf8Literal utf8) { return utf8_to_gbk(utf8.str()); }

// A refusal's msg is made from the service's UTF-8 texts only: GBK text (a
// plain literal, a std::string of the program) does not compile into one.
static_assert(!std::is_constructible_v<Refusal, const char*>);
// A std::string is refused as well, so text computed by the program at run time cannot become a
// refusal either.
static_assert(!std::is_constructible_v<Refusal, std::string>);
// A ServiceTexts member is accepted, so refusal messages come from those texts.
static_assert(std::is_constructible_v<Refusal, decltype(ServiceTexts::nameEmpty)>);

// A text holding everything an encoding can trip over: Chinese, "&", "=",
// "%" (also before hex digits), "+", blanks, quotes.
const std::string awkward = "中文 & a=b %41 + 100% \"引号\" 'x'";

// Each test gets a fresh service from TestStores::start with default options and one client
// pointed at it; service is declared before client because the client needs its host, and api is a
// shorthand for client.api.
class ServiceProtocolTest : public ::testing::Test {
protected:
    // A request the editor never sends as such, through the editor's own
    // exchange: its answer as parsed JSON.
    JsonDoc raw(int method, const std::string& path, const std::string& body = std::string()) {
        // The body is the caller's own string, so tests can put unencoded or malformed bytes in
        // it.
        ServiceRequest request;
        request.method = method;
        request.path = path;
        request.body = body;
        JsonDoc doc;
        // EXPECT rather than ASSERT: an answer that is not JSON is reported with its path and an
        // empty document comes back, whose fields then fail the caller's checks.
        EXPECT_TRUE(doc.parse(CloudApi::exchange(client.endpoints, request))) << path;
        return doc;
    }

    std::unique_ptr<LiveService> service = TestStores::start();
    ServiceClient client{service->host()};
    CloudApi& api = client.api;
};

// --- accounts ---------------------------------------------------------------

TEST_F(ServiceProtocolTest, RegisteredUserLogsInWithAnyLetterCaseOfTheName) {
    // The password holds "&", "=", "%41", "+", a blank and Chinese; sent or decoded wrongly it
    // would be stored differently, and the login below would fail.
    const std::string password = "p&=%41+ 密码";
    ASSERT_EQ(api.register_user("Zhang.San_1", password).code, "100");
    // The name differs from the first only in letter case, and is refused as taken.
    EXPECT_EQ(api.register_user("zhang.san_1", "another1").msg, gbk(ServiceTexts::nameTaken));

    // An all-capitals spelling of the name logs in, so names match regardless of case.
    ServiceAnswer login = api.log_in("ZHANG.SAN_1", password);
    ASSERT_EQ(login.code, "100") << client.messages();
    const std::string token = login.doc.get_text("token");
    // Together with the next line: 64 characters, each a lowercase hex digit.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second login gives a new token rather than the first again.
    EXPECT_NE(api.log_in("Zhang.San_1", password).doc.get_text("token"), token) << "every login a new token";

    // Stored as an Argon2id hash only; the log shows neither password nor token.
    const std::string stored = StoreProbe::value(service->db(), "SELECT password_hash FROM users");
    // rfind with position 0 looks only at the start, so a result of 0 means the hash begins with
    // that prefix.
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
    // The password, in its UTF-8 form, must not appear inside the stored value.
    EXPECT_EQ(stored.find(gbk_to_utf8(password)), std::string::npos);
    const std::string log = service->log();
    // The log line holds method, path, HTTP status and the service's code, here "GET ... 200 100"
    // for the login.
    EXPECT_NE(log.find("GET /index.php/Api/User/login 200 100"), std::string::npos) << log;
    EXPECT_EQ(log.find("password"), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);
}

// Every case must be refused with code "101" and its own text; names of 1 and of 21 characters are
// refused for length, whether ASCII or Chinese, and "！" counts as a bad character.
TEST_F(ServiceProtocolTest, RegistrationRefusalsSayWhatIsWrong) {
    const struct {
        std::string name, password;
        Utf8Literal msg;
    } cases[] = {
        {"", "secret1", ServiceTexts::nameEmpty},
        {"a", "secret1", ServiceTexts::nameLength},
        {std::string(21, 'a'), "secret1", ServiceTexts::nameLength},
        {"张三丰张三丰张三丰张三丰张三丰张三丰张三丰", "secret1", ServiceTexts::nameLength},
        {"li si", "secret1", ServiceTexts::nameCharacters},
        {"li&si", "secret1", ServiceTexts::nameCharacters},
        {"li=si", "secret1", ServiceTexts::nameCharacters},
        {"lisi！", "secret1", ServiceTexts::nameCharacters},
        {"lisi", "", ServiceTexts::passwordEmpty},
        {"lisi", "12345", ServiceTexts::passwordLength},
        {"lisi", std::string(65, 'x'), ServiceTexts::passwordLength},
    };
    // The name and password of a case are printed with any failure to tell the cases apart.
    for (const auto& c : cases) {
        ServiceAnswer answer = api.register_user(c.name, c.password);
        EXPECT_EQ(answer.code, "101") << c.name << " / " << c.password;
        EXPECT_EQ(answer.msg, gbk(c.msg)) << c.name << " / " << c.password;
    }
    // A password with a tab is refused as a control character.
    EXPECT_EQ(api.register_user("lisi", "abc\tdef").msg, gbk(ServiceTexts::controlCharacters) + "密码");
    // None of the refused registrations left a row behind.
    EXPECT_EQ(StoreProbe::value(service->db(), "SELECT count(*) FROM users"), "0");
}

TEST_F(ServiceProtocolTest, FailedLoginsLockTheNameForAWhile) {
    ASSERT_EQ(api.register_user("wangwu", "right-password").code, "100");
    ASSERT_EQ(api.register_user("zhaoliu", "right-password").code, "100");
    // An unknown name gets the same text as a wrong password, so the answer does not tell which is
    // wrong.
    EXPECT_EQ(api.log_in("nobody", "whatever").msg, gbk(ServiceTexts::loginWrong));
    EXPECT_EQ(api.log_in("wangwu", "").msg, gbk(ServiceTexts::loginEmpty));
    // Five failures in a row on one name.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(api.log_in("wangwu", "wrong-password").msg, gbk(ServiceTexts::loginWrong));

    // Now even the right password is refused, and the name is written in other letter case, so the
    // lock follows the name however it is spelled.
    ServiceAnswer locked = api.log_in("WangWu", "right-password");
    EXPECT_EQ(locked.code, "101");
    // The refusal is built from two texts with the number 5 placed between them.
    EXPECT_EQ(locked.msg, gbk(ServiceTexts::loginLockedBefore) + "5" + gbk(ServiceTexts::loginLockedAfter));
    // A second account with the same password is not affected, so the lock belongs to one name
    // only.
    EXPECT_EQ(api.log_in("zhaoliu", "right-password").code, "100") << "other names are not locked";

    // When the lock has run out the right password works again.
    StoreProbe::run(service->db(), "UPDATE login_limits SET locked_until = 1");
    // Setting every locked_until to 1 puts every lock's end in the past, so the right password
    // works again.
    EXPECT_EQ(api.log_in("wangwu", "right-password").code, "100");
}

// Fifty clients register and log in at once, all from the same loopback address; each must
// succeed, so no per-address limit turns them away.
TEST_F(ServiceProtocolTest, AClassroomRegistersAtOnceBehindOneAddress) {
    std::vector<std::thread> pupils;
    std::atomic<int> registered{0};
    for (int i = 0; i < 50; ++i) {
        pupils.emplace_back([&, i] {
            ServiceClient pupil(service->host());
            const std::string name = "pupil" + std::to_string(i);
            if (pupil.api.register_user(name, "classroom").code == "100" &&
                pupil.api.log_in(name, "classroom").code == "100")
                ++registered;
        });
    }
    for (auto& t : pupils) t.join();
    EXPECT_EQ(registered.load(), 50);
}

// Eight racers alternate "Racer" and "racer", one name for the service; exactly one registration
// may succeed.
TEST_F(ServiceProtocolTest, TwoRegistrationsOfOneNameAtOnceMakeOneAccount) {
    std::vector<std::thread> racers;
    std::atomic<int> created{0};
    for (int i = 0; i < 8; ++i) {
        racers.emplace_back([&, i] {
            ServiceClient racer(service->host());
            if (racer.api.register_user(i % 2 ? "Racer" : "racer", "password" + std::to_string(i)).code == "100")
                ++created;
        });
    }
    for (auto& t : racers) t.join();
    EXPECT_EQ(created.load(), 1);
    // The users table is counted directly, so a second row without a "100" answer would also fail.
    EXPECT_EQ(StoreProbe::value(service->db(), "SELECT count(*) FROM users"), "1");
}

// --- tokens -------------------------------------------------------------------

TEST_F(ServiceProtocolTest, EveryTokenCallEndsTheSessionForAnUnknownToken) {
    // An empty token, 64 zeros (the right length and alphabet but never issued), a token carrying
    // "&keyword=x" that would add a field if left unencoded, and 64 capital F.
    const std::string tokens[] = {"", std::string(64, '0'), "abc&keyword=x", std::string(64, 'F')};
    for (const std::string& token : tokens) {
        // Ten calls that send the token, each tried with every bad token.
        const std::vector<std::function<ServiceAnswer()>> calls = {
            [&] { return api.list_code(""); },        [&] { return api.upload_code("c", "t", "d", false); },
            [&] { return api.fetch_code("t"); },      [&] { return api.delete_code("t"); },
            [&] { return api.my_groups(); },          [&] { return api.my_entries(); },
            [&] { return api.add_group("g"); },       [&] { return api.delete_doc_item(10001); },
            [&] { return api.publish_group(10001); }, [&] { return api.add_entry("甲", "a", "b", false, 1, 10001); },
        };
        for (std::size_t i = 0; i < calls.size(); ++i) {
            // The token is set again before each call because a 102 answer empties the session, as
            // the last check shows.
            client.session.set_token(token);
            ServiceAnswer answer = calls[i]();
            EXPECT_EQ(answer.code, "102") << "call " << i << " token " << token;
            EXPECT_EQ(answer.msg, gbk(ServiceTexts::sessionExpired));
            // The answer is also classed as session_ended, which the editor acts on.
            EXPECT_EQ(answer.outcome, ServiceAnswer::Outcome::session_ended);
            EXPECT_TRUE(client.session.token().empty());
        }
    }
}

// The token is kept in the store, so it works through a new client after the service restarts.
TEST_F(ServiceProtocolTest, TokensOutliveARestartButNotTheirIdleTime) {
    client.logInAs("sunqi", "secret-1");
    ASSERT_EQ(api.upload_code("c", "before", "", false).code, "100");
    service->restart();
    ServiceClient again(service->host());
    again.session.set_token(client.session.token());
    EXPECT_EQ(again.api.list_code("").code, "100") << again.messages();

    // Idle longer than the service allows (30 days by default).
    StoreProbe::run(service->db(), "UPDATE tokens SET last_used = last_used - 31 * 86400");
    // Moving last_used back 31 days passes the 30-day default, so the same token is now refused
    // with 102.
    ServiceAnswer expired = again.api.list_code("");
    EXPECT_EQ(expired.code, "102");
    // The fake view recorded exactly one end of session.
    EXPECT_EQ(again.view.sessionEnds, 1);
    // The refused token's row is deleted, not just left unused.
    EXPECT_EQ(StoreProbe::value(service->db(), "SELECT count(*) FROM tokens"), "0") << "an expired token is gone";
}

TEST_F(ServiceProtocolTest, IdleTimeIsAnOption) {
    // The idle limit is set to 2h for this second service.
    auto strict = TestStores::start({"--token-idle", "2h"});
    ServiceClient user(strict->host());
    user.logInAs("zhouba", "secret-1");
    // One hour idle (3600 s) is under 2h, so the list still works.
    StoreProbe::run(strict->db(), "UPDATE tokens SET last_used = last_used - 3600");
    EXPECT_EQ(user.api.list_code("").code, "100");
    // Another 7300 seconds puts idle time past 7200 s (2h), whether or not the last call refreshed
    // last_used.
    StoreProbe::run(strict->db(), "UPDATE tokens SET last_used = last_used - 7300");
    EXPECT_EQ(user.api.list_code("").code, "102");
}

// --- cloud code -------------------------------------------------------------

TEST_F(ServiceProtocolTest, CodeRoundTripKeepsEveryCharacter) {
    // A Chinese user name, so the name goes through the encodings too.
    client.logInAs("张三", "secret1");
    // The code holds CRLF and a lone LF, a tab, a printf-style format and the awkward text, all of
    // which must come back byte for byte.
    const std::string code = "函数 设置() {\r\n  // " + awkward + "\r\n\t串口打印(\"%d\", 1+1);\n}\r\n";
    // The last argument true is listed as is_private "2"; an upload with false is listed as "1".
    ASSERT_EQ(api.upload_code(code, awkward, awkward, true).code, "100") << client.messages();

    ServiceAnswer list = api.list_code("");
    ASSERT_EQ(list.doc.count("list"), 1);
    EXPECT_EQ(list.doc.get_text("list[0].title"), awkward);
    EXPECT_EQ(list.doc.get_text("list[0].describe"), awkward);
    EXPECT_EQ(list.doc.get_text("list[0].is_private"), "2");

    ServiceAnswer fetched = api.fetch_code(awkward);
    ASSERT_EQ(fetched.code, "100") << client.messages();
    const std::string data = fetched.doc.get_text("data");
    EXPECT_EQ(data.find_first_of("\r\n "), std::string::npos) << "one line of Base64";
    // The data field decodes to UTF-8, and converting it back to GBK must give exactly the
    // uploaded code.
    EXPECT_EQ(utf8_to_gbk(base64_decode(data)), code);

    EXPECT_EQ(api.delete_code(awkward).code, "100");
    EXPECT_EQ(api.list_code("").doc.count("list"), 0);
    // Once deleted, both a second delete and a fetch answer codeMissing.
    EXPECT_EQ(api.delete_code(awkward).msg, gbk(ServiceTexts::codeMissing));
    EXPECT_EQ(api.fetch_code(awkward).msg, gbk(ServiceTexts::codeMissing));
}

TEST_F(ServiceProtocolTest, ASecondUploadOfATitleIsRefusedAndChangesNothing) {
    client.logInAs("lisi", "secret1");
    ASSERT_EQ(api.upload_code("first", "闪烁", "", false).code, "100");
    // Different code and privacy under the same title are refused as titleTaken.
    ServiceAnswer again = api.upload_code("second", "闪烁", "", true);
    EXPECT_EQ(again.code, "101");
    EXPECT_EQ(again.msg, gbk(ServiceTexts::titleTaken));
    // The first upload's code is unchanged by the refused one.
    EXPECT_EQ(base64_decode(api.fetch_code("闪烁").doc.get_text("data")), "first");
    // Its privacy is unchanged as well: still "1" from the first upload.
    EXPECT_EQ(api.list_code("").doc.get_text("list[0].is_private"), "1");
}

// Four titles holding Chinese, "&", "=", "%" and "+" are uploaded, then listed with keywords that
// hit the awkward characters.
TEST_F(ServiceProtocolTest, ListFiltersByTheKeywordHoweverItIsSent) {
    client.logInAs("lisi", "secret1");
    for (const char* title : {"闪烁 LED", "Blink&Fade=1", "温度 50%", "a+b"})
        ASSERT_EQ(api.upload_code("x", title, "", false).code, "100") << title;
    // Titles in the order the list gives them, so the comparison below also checks that order.
    auto titlesOf = [](const JsonDoc& doc) {
        std::vector<std::string> titles;
        for (int i = 0; i < doc.count("list"); ++i)
            titles.push_back(doc.get_text("list[" + std::to_string(i) + "].title"));
        return titles;
    };
    const struct {
        std::string keyword;
        std::vector<std::string> titles;
    } cases[] = {
        {"", {"闪烁 LED", "Blink&Fade=1", "温度 50%", "a+b"}},
        {"led", {"闪烁 LED"}},
        {"闪烁", {"闪烁 LED"}},
        {"&Fade=", {"Blink&Fade=1"}},
        {"50%", {"温度 50%"}},
        {"+", {"a+b"}},
        {"无此", {}},
    };
    for (const auto& c : cases) {
        // As the editor sends it, and raw (GBK bytes, "&" and "=" unencoded)
        // as a client that inserts the keyword unencoded does.
        ServiceAnswer answer = api.list_code(c.keyword);
        ASSERT_EQ(answer.code, "100") << c.keyword;
        EXPECT_EQ(titlesOf(answer.doc), c.titles) << c.keyword;
        // Sent raw, "&Fade=" makes the body "keyword=&Fade=" and "+" stays a bare plus, yet each
        // must match the same single title as when sent encoded.
        JsonDoc raw = this->raw(HttpMethod::post, "/index.php/Api/Code/codeList",
                                "token=" + client.session.token() + "&keyword=" + c.keyword);
        EXPECT_EQ(raw.get_text("code"), "100") << c.keyword;
        EXPECT_EQ(titlesOf(raw), c.titles) << "raw " << c.keyword;
    }
    // Bytes that are text in no encoding.
    JsonDoc bad =
        raw(HttpMethod::post, "/index.php/Api/Code/codeList", "token=" + client.session.token() + "&keyword=\xFF\xFF");
    // Only the message is checked; it is the badKeyword text.
    EXPECT_EQ(bad.get_text("msg"), gbk(ServiceTexts::badKeyword));
}

// A second user sees none of the first user's code and can neither fetch nor delete it, each
// answered 101.
TEST_F(ServiceProtocolTest, EachUserSeesOnlyTheirOwnCode) {
    client.logInAs("owner", "secret1");
    ASSERT_EQ(api.upload_code("mine", "共同标题", "", false).code, "100");
    ServiceClient other(service->host());
    other.logInAs("other", "secret1");
    EXPECT_EQ(other.api.list_code("").doc.count("list"), 0);
    EXPECT_EQ(other.api.fetch_code("共同标题").code, "101");
    EXPECT_EQ(other.api.delete_code("共同标题").code, "101");
    // The other user may use the same title, so titles are unique per user only.
    EXPECT_EQ(other.api.upload_code("theirs", "共同标题", "", false).code, "100") << "titles are per user";
    // The owner's copy is untouched by the other user's upload.
    EXPECT_EQ(base64_decode(api.fetch_code("共同标题").doc.get_text("data")), "mine");
}

TEST_F(ServiceProtocolTest, UploadRefusals) {
    client.logInAs("lisi", "secret1");
    // 300 KiB of "x" is small enough as a body but too big as code, so it reaches the codeSize
    // check.
    const std::string bigCode(300 * 1024, 'x');
    const struct {
        std::string code, title, describe;
        std::string msg;
    } cases[] = {
        {"c", "", "", gbk(ServiceTexts::titleEmpty)},
        {"c", std::string(51, 't'), "", gbk(ServiceTexts::titleLength)},
        {"c", "line\r\nbreak", "", gbk(ServiceTexts::controlCharacters) + "标题"},
        {"c", "t", std::string(501, 'd'), gbk(ServiceTexts::describeLength)},
        {bigCode, "t", "", gbk(ServiceTexts::codeSize)},
    };
    // Each case's expected text; the title is printed with any failure to tell cases apart.
    for (const auto& c : cases) EXPECT_EQ(api.upload_code(c.code, c.title, c.describe, false).msg, c.msg) << c.title;
    // None of the refused uploads was stored.
    EXPECT_EQ(api.list_code("").doc.count("list"), 0);

    // A body over 1 MiB (U-encoding triples what the sketch holds).
    ServiceAnswer huge = api.upload_code(std::string(400 * 1024, '#'), "big", "", false);
    EXPECT_EQ(huge.code, "101");
    EXPECT_EQ(huge.msg, gbk(ServiceTexts::bodyTooLarge));
}

TEST_F(ServiceProtocolTest, CodeCountPerUserIsBounded) {
    client.logInAs("busy", "secret1");
    // The rows are put straight into the store: 500 uploads would only slow the suite.
    const std::string user = StoreProbe::value(service->db(), "SELECT id FROM users");
    // Inserts titles title1 to title499 for that user: generate_series on PostgreSQL, a recursive
    // WITH on the other store.
    StoreProbe::run(
        service->db(),
        "INSERT INTO codes (user_id, title, code, description, is_private, created_at) "
        "SELECT " +
            user + ", 'title' || n, 'x', '', 1, 0 FROM (" +
            std::string(TestStores::isPostgresql(service->db())
                            ? "SELECT generate_series(1, 499) AS n"
                            : "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 499) "
                              "SELECT n FROM s") +
            ") numbers");
    // 499 stored plus this one makes 500, which is accepted; the next is refused with codeCount.
    EXPECT_EQ(api.upload_code("x", "the 500th", "", false).code, "100");
    EXPECT_EQ(api.upload_code("x", "the 501st", "", false).msg, gbk(ServiceTexts::codeCount));
    EXPECT_EQ(api.delete_code("the 500th").code, "100");
    // After one delete the same upload is accepted, so the bound counts the rows stored now, not
    // the uploads ever made.
    EXPECT_EQ(api.upload_code("x", "the 501st", "", false).code, "100");
}

// Eight clients share the owner's token and upload the same title at once; one is accepted and one
// row is listed.
TEST_F(ServiceProtocolTest, ManyUploadsOfOneTitleAtOnceMakeOneRow) {
    client.logInAs("racer", "secret1");
    std::atomic<int> created{0};
    std::vector<std::thread> racers;
    for (int i = 0; i < 8; ++i) {
        racers.emplace_back([&, i] {
            ServiceClient racer(service->host());
            racer.session.set_token(client.session.token());
            if (racer.api.upload_code("version " + std::to_string(i), "同名", "", false).code == "100") ++created;
        });
    }
    for (auto& t : racers) t.join();
    EXPECT_EQ(created.load(), 1);
    EXPECT_EQ(api.list_code("").doc.count("list"), 1);
}

// --- documentation ----------------------------------------------------------

TEST_F(ServiceProtocolTest, OfficialDocumentationMatchesTheShippedLibDb) {
    JsonDoc groups;
    // Empty ids: only the official groups, six of them, the first with Id 1.
    ASSERT_TRUE(groups.parse(CloudApi::exchange(client.endpoints, ServiceRequests::doc_groups(""))));
    EXPECT_EQ(groups.get_text("code"), "100");
    ASSERT_EQ(groups.count("data"), 6);
    EXPECT_EQ(groups.get_text("data[0].Id"), "1");
    EXPECT_EQ(groups.get_text("data[0].name"), "程序结构");

    JsonDoc entries;
    ASSERT_TRUE(entries.parse(CloudApi::exchange(client.endpoints, ServiceRequests::doc_update(""))));
    EXPECT_EQ(entries.get_text("code"), "100");
    // The same rows in the same order as the lib.db built from data/docs:
    // translation applies them in that order.
    const StoreProbe::Rows rows =
        StoreProbe::run(ZAV_LIBDB_PATH, "SELECT id, type, t_class, cn, en, is_fun, content FROM docs");
    ASSERT_EQ(entries.count("data"), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string at = "data[" + std::to_string(i) + "].";
        ASSERT_EQ(entries.get_text(at + "Id"), rows[i][0]) << i;
        EXPECT_EQ(entries.get_text(at + "type"), rows[i][1]);
        EXPECT_EQ(entries.get_text(at + "t_class"), rows[i][2]);
        // cn and en are UTF-8 in lib.db and come back as GBK.
        EXPECT_EQ(entries.get_text(at + "cn"), utf8_to_gbk(rows[i][3]));
        EXPECT_EQ(entries.get_text(at + "en"), utf8_to_gbk(rows[i][4]));
        EXPECT_EQ(entries.get_text(at + "is_fun"), rows[i][5]);
        // content is Base64 in lib.db; the answer must hold the decoded text.
        EXPECT_EQ(entries.get_text(at + "content"), base64_decode(rows[i][6])) << "plain text, not Base64";
    }
}

TEST_F(ServiceProtocolTest, OwnGroupsAndEntriesFromAddingToPublishingToDeleting) {
    client.logInAs("teacher", "secret1");
    ServiceAnswer group = api.add_group(awkward);
    ASSERT_EQ(group.code, "100") << client.messages();
    // The new group's id comes back in data and lies above the six official ids.
    const int groupId = std::stoi(group.doc.get_text("data"));
    EXPECT_GT(groupId, 6);
    const std::string explanation = "说明：" + awkward + "\r\n例子：闪灯(13);";
    ServiceAnswer entry = api.add_entry("闪灯", "blinkLed", explanation, true, 3, groupId);
    ASSERT_EQ(entry.code, "100") << client.messages();
    const int entryId = std::stoi(entry.doc.get_text("data"));
    EXPECT_NE(entryId, groupId) << "groups and entries share one id space";

    ServiceAnswer mine = api.my_groups();
    ASSERT_EQ(mine.code, "100");
    ASSERT_EQ(mine.doc.count("data"), 1);
    EXPECT_EQ(mine.doc.get_text("data[0].Id"), std::to_string(groupId));
    EXPECT_EQ(mine.doc.get_text("data[0].name"), awkward);
    EXPECT_EQ(mine.doc.get_text("data[0].is_only"), "0");
    ServiceAnswer myEntries = api.my_entries();
    ASSERT_EQ(myEntries.doc.count("data"), 1);
    EXPECT_EQ(myEntries.doc.get_text("data[0].type"), std::to_string(groupId));
    EXPECT_EQ(myEntries.doc.get_text("data[0].cn"), "闪灯");
    EXPECT_EQ(myEntries.doc.get_text("data[0].Id"), std::to_string(entryId));

    // Not published yet: nobody else sees it.
    EXPECT_EQ(api.all_doc_groups().doc.count("data"), 0);
    EXPECT_EQ(api.all_doc_groups().code, "100");
    ASSERT_EQ(api.publish_group(groupId).code, "100");
    // Publishing twice is refused with alreadyPublished.
    EXPECT_EQ(api.publish_group(groupId).msg, gbk(ServiceTexts::alreadyPublished));
    EXPECT_EQ(api.my_groups().doc.get_text("data[0].is_only"), "1");

    ServiceAnswer all = api.all_doc_groups();
    ASSERT_EQ(all.doc.count("data"), 1);
    EXPECT_EQ(all.doc.get_text("data[0].name"), awkward);
    // The id list is comma-terminated, as the editor sends it.
    ServiceAnswer list = api.doc_list(std::to_string(groupId) + ",");
    ASSERT_EQ(list.doc.count("data"), 1);
    EXPECT_EQ(list.doc.get_text("data[0].type"), std::to_string(groupId));
    EXPECT_EQ(list.doc.get_text("data[0].cn"), "闪灯");
    EXPECT_EQ(list.doc.get_text("data[0].Id"), std::to_string(entryId));

    // An editor that added the group gets it with the official ones; a
    // deleted group's id in its list is passed over.
    const std::string ids = std::to_string(groupId) + ",999999,";
    JsonDoc groups;
    ASSERT_TRUE(groups.parse(CloudApi::exchange(client.endpoints, ServiceRequests::doc_groups(ids))));
    ASSERT_EQ(groups.count("data"), 7);
    EXPECT_EQ(groups.get_text("data[6].name"), awkward);
    JsonDoc entries;
    ASSERT_TRUE(entries.parse(CloudApi::exchange(client.endpoints, ServiceRequests::doc_update(ids))));
    // The user's entry comes after the official entries, so it is read from the last index, n - 1.
    const int n = entries.count("data");
    const std::string last = "data[" + std::to_string(n - 1) + "].";
    EXPECT_EQ(entries.get_text(last + "cn"), "闪灯");
    EXPECT_EQ(entries.get_text(last + "en"), "blinkLed");
    // The explanation, with CRLF and the awkward text, comes back as plain text.
    EXPECT_EQ(entries.get_text(last + "content"), explanation);
    EXPECT_EQ(entries.get_text(last + "is_fun"), "1");
    EXPECT_EQ(entries.get_text(last + "t_class"), "3");
    EXPECT_EQ(entries.get_text(last + "type"), std::to_string(groupId));

    // Deleting an entry, then the group with the rest of its entries.
    ASSERT_EQ(api.delete_doc_item(entryId).code, "100");
    EXPECT_EQ(api.my_entries().doc.count("data"), 0);
    ASSERT_EQ(api.add_entry("灭灯", "offLed", "说明", false, 1, groupId).code, "100");
    ASSERT_EQ(api.delete_doc_item(groupId).code, "100");
    EXPECT_EQ(api.my_groups().doc.count("data"), 0);
    EXPECT_EQ(api.my_entries().doc.count("data"), 0);
    EXPECT_EQ(api.all_doc_groups().doc.count("data"), 0);
    // Deleting the group a second time finds nothing: itemMissing.
    EXPECT_EQ(api.delete_doc_item(groupId).msg, gbk(ServiceTexts::itemMissing));
}

// Another user deleting or publishing the teacher's ids gets the same texts as for ids that do not
// exist.
TEST_F(ServiceProtocolTest, NobodyChangesAnotherUsersDocumentation) {
    client.logInAs("teacher", "secret1");
    const int groupId = std::stoi(api.add_group("我的分组").doc.get_text("data"));
    const int entryId = std::stoi(api.add_entry("甲", "a", "b", false, 1, groupId).doc.get_text("data"));
    ServiceClient other(service->host());
    other.logInAs("pupil", "secret1");
    EXPECT_EQ(other.api.delete_doc_item(groupId).msg, gbk(ServiceTexts::itemMissing));
    EXPECT_EQ(other.api.delete_doc_item(entryId).msg, gbk(ServiceTexts::itemMissing));
    EXPECT_EQ(other.api.publish_group(groupId).msg, gbk(ServiceTexts::groupMissing));
    EXPECT_EQ(other.api.add_entry("乙", "b", "c", false, 1, groupId).msg, gbk(ServiceTexts::groupMissing));
    EXPECT_EQ(other.api.my_groups().doc.count("data"), 0);
    // The teacher's entry survives all of the other user's attempts.
    EXPECT_EQ(api.my_entries().doc.count("data"), 1);
}

TEST_F(ServiceProtocolTest, EntryAndGroupRefusals) {
    client.logInAs("teacher", "secret1");
    EXPECT_EQ(api.add_group("").msg, gbk(ServiceTexts::groupNameEmpty));
    // A 31-character group name is refused for length.
    EXPECT_EQ(api.add_group(std::string(31, 'g')).msg, gbk(ServiceTexts::groupNameLength));
    const int groupId = std::stoi(api.add_group("分组").doc.get_text("data"));
    // cn is checked for empty, blank (ordinary or ideographic space) and length, en for empty and
    // blank, content for empty and 2001 characters, type outside 1 to 3, and group ids that are
    // official or zero.
    const struct {
        std::string cn, en, content;
        int type, group;
        std::string msg;
    } cases[] = {
        {"", "a", "c", 1, groupId, gbk(ServiceTexts::cnEmpty)},
        {"闪 灯", "a", "c", 1, groupId, gbk(ServiceTexts::cnBlank)},
        {"闪\xA1\xA1灯", "a", "c", 1, groupId, gbk(ServiceTexts::cnBlank)},  // ideographic space
        {std::string(21 * 2, '\xB0'), "a", "c", 1, groupId, gbk(ServiceTexts::cnLength)},
        {"闪灯", "", "c", 1, groupId, gbk(ServiceTexts::enEmpty)},
        {"闪灯", "blink led", "c", 1, groupId, gbk(ServiceTexts::enBlank)},
        {"闪灯", "a", "", 1, groupId, gbk(ServiceTexts::contentEmpty)},
        {"闪灯", "a", std::string(2001, 'c'), 1, groupId, gbk(ServiceTexts::contentLength)},
        {"闪灯", "a", "c", 0, groupId, gbk(ServiceTexts::classValue)},
        {"闪灯", "a", "c", 4, groupId, gbk(ServiceTexts::classValue)},
        {"闪灯", "a", "c", 1, 1, gbk(ServiceTexts::groupMissing)},  // official groups are nobody's
        {"闪灯", "a", "c", 1, 0, gbk(ServiceTexts::itemId)},
    };
    // cn and en are printed with any failure to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(api.add_entry(c.cn, c.en, c.content, false, c.type, c.group).msg, c.msg) << c.cn << "/" << c.en;
    // No refused entry was stored.
    EXPECT_EQ(api.my_entries().doc.count("data"), 0);
    // Official group 3 belongs to nobody, so publishing it answers groupMissing.
    EXPECT_EQ(api.publish_group(3).msg, gbk(ServiceTexts::groupMissing));
    // A negative id is refused as itemId before any lookup.
    EXPECT_EQ(api.delete_doc_item(-5).msg, gbk(ServiceTexts::itemId));
}

// --- requests the editor does not send ---------------------------------------

TEST_F(ServiceProtocolTest, MalformedRequestsAreRefusedNeverCrash) {
    // Each case goes through raw and must come back 101 with its text; the text names the field
    // where the service puts the name after it, as "title" or "tid".
    client.logInAs("lisi", "secret1");
    const std::string token = client.session.token();
    // %G1 has a non-hex digit and %4 is cut short (badEncoding); %FF and %00 are well-formed
    // escapes whose result is refused as text (badText); title missing, is_private 3, GET, bad
    // ids, "12abc", an unknown path and PUT each have their own text.
    const struct {
        int method;
        std::string path, body;
        std::string msg;
    } cases[] = {
        {HttpMethod::post, "/index.php/Api/Code/saveCode",
         "token=" + token + "&code=x&title=%G1&describe=&is_private=1", gbk(ServiceTexts::badEncoding) + "title"},
        {HttpMethod::post, "/index.php/Api/Code/saveCode", "token=" + token + "&code=x&title=%4&describe=&is_private=1",
         gbk(ServiceTexts::badEncoding) + "title"},
        {HttpMethod::post, "/index.php/Api/Code/saveCode",
         "token=" + token + "&code=x&title=%FF&describe=&is_private=1", gbk(ServiceTexts::badText) + "title"},
        {HttpMethod::post, "/index.php/Api/Code/saveCode",
         "token=" + token + "&code=x&title=a%00b&describe=&is_private=1", gbk(ServiceTexts::badText) + "title"},
        {HttpMethod::post, "/index.php/Api/Code/saveCode", "token=" + token + "&code=x&describe=&is_private=1",
         gbk(ServiceTexts::missingValue) + "title"},
        {HttpMethod::post, "/index.php/Api/Code/saveCode", "token=" + token + "&code=x&title=t&describe=&is_private=3",
         gbk(ServiceTexts::privacyValue)},
        {HttpMethod::post, "/index.php/Api/Code/saveCode",
         "token=" + token + "&code=%F0%9F%98%80&title=t&describe=&is_private=1",
         gbk(ServiceTexts::unsavableText) + "代码"},
        {HttpMethod::get, "/index.php/Api/Code/saveCode?token=" + token, "", gbk(ServiceTexts::wrongMethod)},
        {HttpMethod::post, "/index.php/Api/Lib/getdocslist", "ids=7,x,", gbk(ServiceTexts::badIds)},
        {HttpMethod::post, "/index.php/Api/Lib/setonly", "token=" + token + "&tid=%G",
         gbk(ServiceTexts::badEncoding) + "tid"},
        {HttpMethod::post, "/index.php/Api/Lib/delgroup", "token=" + token + "&id=12abc", gbk(ServiceTexts::itemId)},
        {HttpMethod::get, "/index.php/Api/Nothing/here", "", gbk(ServiceTexts::unknownPath)},
        {HttpMethod::put, "/index.php/Api/Code/codeList", "token=" + token, gbk(ServiceTexts::unknownPath)},
    };
    for (const auto& c : cases) {
        JsonDoc answer = raw(c.method, c.path, c.body);
        EXPECT_EQ(answer.get_text("code"), "101") << c.path << " " << c.body;
        EXPECT_EQ(answer.get_text("msg"), c.msg) << c.path << " " << c.body;
    }
    // None of the refused saveCode requests left a row.
    EXPECT_EQ(api.list_code("").doc.count("list"), 0) << "nothing was half written";
}

TEST_F(ServiceProtocolTest, VersionIsPlainText) {
    // The default version text is "2.0"; a second service started with --version-text answers the
    // text it was given.
    EXPECT_EQ(VersionCheck::fetch(client.endpoints).text, "2.0");
    auto newer = TestStores::start({"--version-text", "2.1"});
    EXPECT_EQ(VersionCheck::fetch(ServiceEndpoints(newer->host(), "s")).text, "2.1");
}

}  // namespace
