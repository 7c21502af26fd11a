// Nothing acknowledged is lost: uploads stream in from several clients, the
// service is killed with SIGKILL in the middle, and after a plain restart
// (no repair step) every upload that was answered "100" is there, whole.
#include "service/ServiceClient.h"
#include "service/TestStores.h"

#include "docdb/Base64.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

TEST(ServiceCrashTest, KillDuringUploadsLosesNoAcknowledgedUpload) {
    auto service = TestStores::start();
    ServiceClient owner(service->host());
    owner.logInAs("crash", "secret1");
    const std::string token = owner.session.token();

    std::mutex mutex;
    std::condition_variable progress;
    std::set<std::string> acknowledged;
    std::vector<std::thread> uploaders;
    for (int u = 0; u < 3; ++u) {
        uploaders.emplace_back([&, u] {
            ServiceClient client(service->host());
            client.session.set_token(token);
            // Until the service is gone (an empty answer) or a safety bound.
            for (int i = 0; i < 100000; ++i) {
                const std::string title = "上传 " + std::to_string(u) + "-" + std::to_string(i);
                if (client.api.upload_code("代码 " + title, title, "", false).code != "100") return;
                std::lock_guard<std::mutex> lock(mutex);
                acknowledged.insert(title);
                progress.notify_all();
            }
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(progress.wait_for(lock, std::chrono::seconds(60), [&] { return acknowledged.size() >= 60; }));
    }
    service->kill9();
    for (auto& t : uploaders) t.join();

    service->restart();
    ServiceClient after(service->host());
    after.session.set_token(token);
    ServiceAnswer list = after.api.list_code("");
    ASSERT_EQ(list.code, "100") << after.messages();
    std::set<std::string> stored;
    for (int i = 0; i < list.doc.count("list"); ++i)
        stored.insert(list.doc.get_text("list[" + std::to_string(i) + "].title"));
    for (const std::string& title : acknowledged) EXPECT_TRUE(stored.count(title)) << title;
    // Stored rows are whole, acknowledged or not (the last one may have been
    // written but not yet answered).
    for (const std::string& title : stored)
        EXPECT_EQ(base64_decode(after.api.fetch_code(title).doc.get_text("data")), gbk_to_utf8("代码 " + title));
    EXPECT_GE(stored.size(), acknowledged.size());
}

}  // namespace
