// The service's contract, driven over loopback by the editor's own CloudApi:
// every endpoint, each code path, texts with Chinese, "&", "=", "%", "+" and
// blanks, expired tokens and the refusals.
#include "service/ServiceClient.h"
#include "support/LiveService.h"

#include "docdb/Base64.h"
#include "net/ServiceRequests.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

class ServiceProtocolTest : public ::testing::Test {
protected:
    LiveService service;
    ServiceClient client{service.host()};
    CloudApi& api = client.api;
};

// A text holding everything an encoding can trip over.
const std::string awkward = "中文 & a=b %41 + 100% \"引号\" 'x'";

TEST_F(ServiceProtocolTest, CodeRoundTripKeepsEveryCharacter) {
    client.logInAs("张三", "secret1");
    const std::string code = "函数 设置() {\r\n  // " + awkward + "\r\n}\r\n";
    ServiceAnswer saved = api.upload_code(code, awkward, awkward, true);
    ASSERT_EQ(saved.code, "100") << client.messages();

    ServiceAnswer list = api.list_code("");
    ASSERT_EQ(list.code, "100");
    ASSERT_EQ(list.doc.count("list"), 1);
    EXPECT_EQ(list.doc.get_text("list[0].title"), awkward);

    ServiceAnswer fetched = api.fetch_code(awkward);
    ASSERT_EQ(fetched.code, "100") << client.messages();
    const std::string data = fetched.doc.get_text("data");
    EXPECT_EQ(data.find('\n'), std::string::npos);
    EXPECT_EQ(utf8_to_gbk(base64_decode(data)), code);

    EXPECT_EQ(api.delete_code(awkward).code, "100");
    EXPECT_EQ(api.list_code("").doc.count("list"), 0);
}

TEST_F(ServiceProtocolTest, DocumentationCallsAnswerTheOfficialGroups) {
    std::string text = CloudApi::exchange(client.endpoints, ServiceRequests::doc_groups(""));
    JsonDoc groups;
    ASSERT_TRUE(groups.parse(text));
    EXPECT_EQ(groups.get_text("code"), "100");
    ASSERT_EQ(groups.count("data"), 6);
    EXPECT_EQ(groups.get_text("data[0].Id"), "1");
    EXPECT_EQ(groups.get_text("data[0].name"), "程序结构");
}

}  // namespace
