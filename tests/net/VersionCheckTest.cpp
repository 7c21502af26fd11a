/*
 * VersionCheck asks the service's /version.php for the latest version, writes log lines to a view
 * and, when the answer differs, asks through PlatformUi whether to open the official site.
 * FakeServiceView and FakePlatformUi record those lines and calls, FakeWebService serves fixed
 * answers, and ClosedPort gives an address with no server. check_latest_version does everything in
 * one call. announce, fetch and present split the same work so the network part can run on another
 * thread.
 */
#include "net/VersionCheck.h"

#include "BuildConfig.h"
#include "net/ClosedPort.h"
#include "net/FakeServiceView.h"
#include "support/FakePlatformUi.h"
#include "support/FakeWebService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

const char* const fetching = "正在获取最新版本号";
const char* const failed = "获取最新版本失败，请检查网络!";
const char* const newVersion = "提示：有新版本发布了，可前往www.zav-editor.cn进行下载";

ServiceEndpoints endpointsOf(const std::string& hostPort) {
    return ServiceEndpoints(hostPort, "http://www.zav-editor.cn/index.html");
}

}  // namespace

TEST(VersionCheck, AnswersLeadToTheirLogLinesAndQuestion) {
    const std::string own = BuildConfig::version;
    struct Case {
        std::string answer;
        std::vector<std::string> log;
        bool asks;
    };
    // An answer equal to the build's version is reported as latest, and text after a zero byte is
    // ignored. Both "2.1" and "1.9" count as new, so any difference triggers the question,
    // including a trailing newline. "beta", "0.9" and an empty answer give the failure line
    // instead.
    const Case cases[] = {
        {own, {fetching, "提示：最新版本：" + own}, false},
        {own + std::string("\0tail", 5), {fetching, "提示：最新版本：" + own}, false},
        {"2.1", {fetching, newVersion}, true},
        {"1.9", {fetching, newVersion}, true},
        {own + "\n", {fetching, newVersion}, true},
        {"beta", {fetching, failed}, false},
        {"0.9", {fetching, failed}, false},
        {"", {fetching, failed}, false},
    };
    FakeWebService service;
    for (const auto& c : cases) {
        service.on("/version.php", FakeWebService::text(c.answer));
        FakeServiceView view;
        FakePlatformUi ui;
        VersionCheck::check_latest_version(endpointsOf(service.host_port()), view, ui);
        EXPECT_EQ(view.log, c.log) << c.answer;
        ASSERT_EQ(ui.callsOf("message").size(), c.asks ? 1u : 0u) << c.answer;
        if (c.asks) {
            const auto question = ui.callsOf("message")[0];
            EXPECT_EQ(question.text, "发现最新版本，是否前往官网下载？");
            EXPECT_EQ(question.caption, "信息：");
            EXPECT_EQ(question.icon, PlatformUi::Icon::None);
            EXPECT_EQ(question.buttons, PlatformUi::Buttons::OkCancel);
        }
        EXPECT_TRUE(ui.callsOf("url").empty()) << c.answer;  // Cancel opens nothing
    }
    EXPECT_EQ(service.lastRequest().path, "/version.php");
    EXPECT_EQ(service.lastRequest().method, "GET");
}

TEST(VersionCheck, OkOpensTheOfficialSite) {
    FakeWebService service;
    service.on("/version.php", FakeWebService::text("9.9"));
    FakeServiceView view;
    FakePlatformUi ui;
    // The queued Ok is the answer to the question, so the official site address is opened exactly
    // as configured.
    ui.answers.push_back(PlatformUi::Answer::Ok);
    VersionCheck::check_latest_version(endpointsOf(service.host_port()), view, ui);
    ASSERT_EQ(ui.callsOf("url").size(), 1u);
    EXPECT_EQ(ui.callsOf("url")[0].text, "http://www.zav-editor.cn/index.html");
}

TEST(VersionCheck, NoServerGivesTheFailureLine) {
    ClosedPort closed;
    FakeServiceView view;
    FakePlatformUi ui;
    VersionCheck::check_latest_version(endpointsOf(closed.host_port()), view, ui);
    EXPECT_EQ(view.log, (std::vector<std::string>{fetching, failed}));
    // With no answer there is neither a question nor an opened address.
    EXPECT_TRUE(ui.calls.empty());
}

TEST(VersionCheck, FetchOffTheGuiThreadThenPresent) {
    FakeWebService service;
    service.on("/version.php", FakeWebService::text("2.1"));
    ClosedPort closed;
    for (const std::string& hostPort : {service.host_port(), closed.host_port()}) {
        FakeServiceView view;
        FakePlatformUi ui;
        VersionCheck::announce(view);
        // fetch gets only the endpoints, never the view or the UI, so it can run off the GUI
        // thread. present then logs and asks on the calling thread. The 30-second wait keeps a
        // hung fetch from stalling the test.
        std::future<LatestVersion> result =
            std::async(std::launch::async, [hostPort] { return VersionCheck::fetch(endpointsOf(hostPort)); });
        ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        VersionCheck::present(result.get(), endpointsOf(hostPort), view, ui);
        const bool online = hostPort == service.host_port();
        EXPECT_EQ(view.log, (std::vector<std::string>{fetching, online ? newVersion : failed}));
        EXPECT_EQ(ui.callsOf("message").size(), online ? 1u : 0u);
    }
}
