/*
 * Runs CloudApi against a local FakeWebService, with a UserSession kept in an ini file in a
 * temporary directory, and a FakeServiceView and a FakePlatformUi that record what each call
 * shows. Each test installs a canned reply for one endpoint path and calls one api method. It then
 * checks the ServiceAnswer outcome and code, the message boxes, the view's statuses, log lines and
 * session ends, and what became of the token in memory and in the ini file. The fixture writes a
 * username and token before load_token, so every call starts logged in with token "tok".
 */
#include "net/CloudApi.h"

#include "net/ClosedPort.h"
#include "net/FakeServiceView.h"
#include "net/UserSession.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "support/FakePlatformUi.h"
#include "support/FakeWebService.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

// Passed to ServiceEndpoints alongside the fake's host:port. The requests themselves reach the
// fake, as the installed replies show.
const char* const site = "http://www.zav-editor.cn";

class CloudApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before load_token, so the session's token is "tok" from the start.
        IniFile::write(iniPath, "login", "username", "张三");
        IniFile::write(iniPath, "login", "token", "tok");
        session.load_token();
    }

    // The answer of the list-my-code call, which sends the token.
    ServiceAnswer listAnswering(const std::string& utf8Body, int status = 200) {
        FakeWebService::Reply reply = FakeWebService::json(utf8Body);
        reply.status = status;
        service.on("/index.php/Api/Code/codeList", reply);
        return api.list_code("");
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& call : ui.callsOf("message")) texts.push_back(call.text);
        return texts;
    }

    FakeWebService service;
    TempDir dir;
    std::string iniPath = dir.file("user.ini");
    UserSession session{iniPath};
    FakeServiceView view;
    FakePlatformUi ui;
    // Declared after session, view and ui, so those members already exist when the api is built
    // with references to them.
    CloudApi api{ServiceEndpoints(service.host_port(), site), session, view, ui};
};

}  // namespace

TEST_F(CloudApiTest, FailureCodeAsNumberOrTextShowsItsMessage) {
    // The code may arrive as a JSON number or as a string. Both give code "101", one warning box,
    // and the msg copied to the log.
    for (const std::string& body :
         {u8str(u8R"({"code":101,"msg":"标题重复"})"), u8str(u8R"({"code":"101","msg":"标题重复"})")}) {
        ui.calls.clear();
        ServiceAnswer answer = listAnswering(body);
        EXPECT_EQ(answer.outcome, ServiceAnswer::Outcome::failed) << body;
        EXPECT_EQ(answer.code, "101");
        ASSERT_EQ(ui.callsOf("message").size(), 1u);
        const auto box = ui.callsOf("message")[0];
        EXPECT_EQ(box.text, "标题重复");
        EXPECT_EQ(box.caption, "信息：");
        EXPECT_EQ(box.icon, PlatformUi::Icon::Warning);
        EXPECT_EQ(view.log.back(), "标题重复");
    }
    // A failure code leaves the token alone and does not end the session.
    EXPECT_EQ(session.token(), "tok");
    EXPECT_EQ(view.sessionEnds, 0);
}

TEST_F(CloudApiTest, OtherCodesAreSuccessWithoutAMessage) {
    // Codes 200, 0 and 1 all succeed without any box. The log gets msg, or an empty line when msg
    // is empty or absent.
    for (const std::string& body : {u8str(u8R"({"code":200,"msg":"成功","list":[{"title":"a"}]})"),
                                    u8str(u8R"({"code":0,"msg":""})"), u8str(u8R"({"code":1})")}) {
        ServiceAnswer answer = listAnswering(body);
        EXPECT_TRUE(answer.succeeded()) << body;
    }
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(view.log, (std::vector<std::string>{"成功", "", ""}));
}

TEST_F(CloudApiTest, EveryCallShowsRequestingThenFinishedInGreen) {
    listAnswering(u8str(u8R"({"code":200,"msg":"ok"})"));
    ASSERT_EQ(view.statuses.size(), 2u);
    EXPECT_EQ(view.statuses[0].text, "请求中...");
    EXPECT_EQ(view.statuses[1].text, "请求结束");
    for (const auto& status : view.statuses) {
        EXPECT_EQ(status.colour.red, 0);
        EXPECT_EQ(status.colour.green, 255);
        EXPECT_EQ(status.colour.blue, 0);
    }
}

TEST_F(CloudApiTest, ExpiredSessionClearsTheTokenEverywhereAndHandsOverToTheView) {
    // Code 102 on a call that sent the token ends the session.
    ServiceAnswer answer = listAnswering(u8str(u8R"({"code":102,"msg":"登录已过期"})"));
    EXPECT_EQ(answer.outcome, ServiceAnswer::Outcome::session_ended);
    EXPECT_EQ(session.token(), "");
    EXPECT_FALSE(session.is_logged_in());
    // The token key reads back empty rather than as the "unset" default, so it was cleared in the
    // file, not removed. The username stays.
    EXPECT_EQ(IniFile::read(iniPath, "login", "token", "unset"), "");
    EXPECT_EQ(IniFile::read(iniPath, "login", "username"), "张三");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"登录已过期"}));
    EXPECT_EQ(ui.callsOf("message")[0].icon, PlatformUi::Icon::Warning);
    EXPECT_EQ(view.sessionEnds, 1);
    EXPECT_EQ(view.log, (std::vector<std::string>{"登录已过期"}));
}

TEST_F(CloudApiTest, LoginIsNotEndedByCode102BecauseItSendsNoToken) {
    // log_in sends no token, so code 102 here is an ordinary success. The returned token is left
    // in the answer, and the session keeps "tok".
    service.on("/index.php/Api/User/login", FakeWebService::json(u8R"({"code":102,"msg":"m","token":"t2"})"));
    ServiceAnswer answer = api.log_in("u", "p");
    EXPECT_TRUE(answer.succeeded());
    EXPECT_EQ(answer.doc.get_text("token"), "t2");
    EXPECT_EQ(session.token(), "tok");
    EXPECT_EQ(view.sessionEnds, 0);
}

TEST_F(CloudApiTest, EmptyOrUnreadableAnswerIsReportedAndGoesNoFurther) {
    // An empty body, an HTML page with status 500, and a JSON array: none of them is a JSON
    // object. Each gives bad_answer, one box and one empty log line.
    const std::pair<std::string, int> answers[] = {{"", 200}, {"<html>error</html>", 500}, {"[1,2]", 200}};
    for (const auto& [body, status] : answers) {
        ui.calls.clear();
        view.log.clear();
        ServiceAnswer answer = listAnswering(body, status);
        EXPECT_EQ(answer.outcome, ServiceAnswer::Outcome::bad_answer) << body;
        ASSERT_EQ(ui.callsOf("message").size(), 1u) << body;
        EXPECT_EQ(ui.callsOf("message")[0].text, "抱歉，服务器数据异常");
        EXPECT_EQ(ui.callsOf("message")[0].caption, "服务器异常");
        EXPECT_EQ(view.log, (std::vector<std::string>{""}));
    }
    EXPECT_EQ(session.token(), "tok");
}

TEST_F(CloudApiTest, NoServerAtAllIsReportedAsANetworkFailure) {
    // Nothing listens on this port, so the connection is refused at once and no timeout is waited
    // out.
    ClosedPort closed;
    CloudApi offline(ServiceEndpoints(closed.host_port(), site), session, view, ui);
    ServiceAnswer answer = offline.log_in("u", "p");
    EXPECT_EQ(answer.outcome, ServiceAnswer::Outcome::network_failed);
    ASSERT_EQ(ui.callsOf("message").size(), 1u);
    EXPECT_EQ(ui.callsOf("message")[0].caption, "网络异常");
    EXPECT_EQ(ui.callsOf("message")[0].icon, PlatformUi::Icon::Warning);
    EXPECT_EQ(session.token(), "tok");
}

TEST_F(CloudApiTest, DocumentationCallsLeaveAnEmptyAnswerToTheirCaller) {
    // No reply is installed for this path. The documentation call still succeeds, with an empty
    // code and no box.
    ServiceAnswer answer = api.all_doc_groups();  // the fake answers 404 with no body
    EXPECT_TRUE(answer.succeeded());
    EXPECT_EQ(answer.code, "");
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(service.lastRequest().method, "POST");
    EXPECT_EQ(service.lastRequest().body, "");
}

TEST_F(CloudApiTest, ValuesReachTheServiceIntact) {
    service.on("/index.php/Api/Code/saveCode", FakeWebService::json(u8R"({"code":200,"msg":"ok"})"));
    service.on("/index.php/Api/Code/findContent", FakeWebService::json(u8R"({"code":200,"data":"eA=="})"));
    // The values contain &, = and %, which form encoding must escape for them to arrive intact.
    const std::string code = "函数 设置() { a = b & c; d%2 }";
    const std::string title = "我的 a&b=c%";

    EXPECT_TRUE(api.upload_code(code, title, "说明", false).succeeded());
    auto upload = service.lastRequest();
    EXPECT_EQ(upload.method, "POST");
    // The body starts with the token, followed by the code field.
    EXPECT_EQ(upload.body.rfind("token=tok&code=", 0), 0u);
    EXPECT_EQ(upload.header("Content-Type"), "application/x-www-form-urlencoded");
    // The service decodes the form: every value arrives as UTF-8, unchanged.
    httplib::Params form;
    // Decoding the body the way a server would lets each field be compared with the UTF-8 form of
    // its GBK source.
    httplib::detail::parse_query_text(upload.body, form);
    EXPECT_EQ(form.find("code")->second, gbk_to_utf8(code));
    EXPECT_EQ(form.find("title")->second, gbk_to_utf8(title));
    EXPECT_EQ(form.find("describe")->second, gbk_to_utf8("说明"));
    EXPECT_EQ(form.find("is_private")->second, "1");

    ServiceAnswer fetched = api.fetch_code(title);
    EXPECT_EQ(fetched.doc.get_text("data"), "eA==");
    auto fetch = service.lastRequest();
    EXPECT_EQ(fetch.method, "GET");
    // The title in the GET query is the percent-encoded UTF-8 of the GBK text: space becomes %20,
    // & becomes %26, = becomes %3D and % becomes %25.
    EXPECT_EQ(fetch.query, "token=tok&title=%E6%88%91%E7%9A%84%20a%26b%3Dc%25");
    EXPECT_EQ(fetch.body, "");
}
