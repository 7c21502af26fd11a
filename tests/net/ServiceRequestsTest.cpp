/*
 * ServiceRequests builds each web-service call as a ServiceRequest holding method, path and body,
 * without sending anything. GET calls carry their values in the query and leave the body empty;
 * POST calls put them in the body. encode_u gives UTF-8 with ASCII letters left plain. encode_g
 * gives GBK with every byte encoded. encode_a gives UTF-8 for Chinese and encodes every ASCII byte
 * too.
 */
#include "net/HttpRequestOptions.h"
#include "net/ServiceRequests.h"

#include <gtest/gtest.h>

TEST(ServiceRequests, ValueEncodingsOnChineseAndFormCharacters) {
    const std::string text = "中 a&b=c%";
    EXPECT_EQ(ServiceRequests::encode_u(text), "%E4%B8%AD%20a%26b%3Dc%25");
    EXPECT_EQ(ServiceRequests::encode_g(text), "%D6%D0%20%61%26%62%3D%63%25");
    EXPECT_EQ(ServiceRequests::encode_a(text), "%E4%B8%AD%20%61%26%62%3D%63%25");
}

// Each call fixes the order of its fields and the encoding of each one. The token is always sent
// as is. ids go plain in doc_list but fully encoded in doc_groups and doc_update. doc_groups
// switches from GET to POST once ids are given. upload_code sends is_private 2 for true and 1 for
// false. delete_doc_item sends id plain, while publish_group encodes tid.
TEST(ServiceRequests, EachCallHasItsMethodPathAndValueOrder) {
    struct Case {
        ServiceRequest request;
        int method;
        std::string path;
        std::string body;
    };
    const int get = HttpMethod::get;
    const int post = HttpMethod::post;
    const Case cases[] = {
        {ServiceRequests::log_in("张 三", "p&w"), get,
         "/index.php/Api/User/login?username=%E5%BC%A0%20%E4%B8%89&password=p%26w", ""},
        {ServiceRequests::register_user("u", "p"), post, "/index.php/Api/User/register", "username=u&password=p"},
        {ServiceRequests::list_code("T", "a b&c=中%"), post, "/index.php/Api/Code/codeList",
         "token=T&keyword=a%20b%26c%3D%E4%B8%AD%25"},
        {ServiceRequests::upload_code("T", "x=1&y", "标题", "d", true), post, "/index.php/Api/Code/saveCode",
         "token=T&code=x%3D1%26y&title=%E6%A0%87%E9%A2%98&describe=d&is_private=2"},
        {ServiceRequests::upload_code("T", "", "", "", false), post, "/index.php/Api/Code/saveCode",
         "token=T&code=&title=&describe=&is_private=1"},
        {ServiceRequests::fetch_code("T", "a b"), get, "/index.php/Api/Code/findContent?token=T&title=a%20b", ""},
        {ServiceRequests::delete_code("T", "%"), get, "/index.php/Api/Code/delCode?token=T&title=%25", ""},
        {ServiceRequests::doc_groups(""), get, "/index.php/Api/Lib/getgroup", ""},
        {ServiceRequests::doc_groups("7,9,"), post, "/index.php/Api/Lib/getgroup", "ids=%37%2C%39%2C"},
        {ServiceRequests::doc_update("7,"), post, "/index.php/Api/Lib/updatedocs", "ids=%37%2C"},
        {ServiceRequests::all_doc_groups(), post, "/index.php/Api/Lib/getAlldocs", ""},
        {ServiceRequests::doc_list("1,2,"), post, "/index.php/Api/Lib/getdocslist", "ids=1,2,"},
        {ServiceRequests::my_groups("T"), post, "/index.php/Api/Lib/getMygroup", "token=T"},
        {ServiceRequests::my_entries("T"), post, "/index.php/Api/Lib/getMydocs", "token=T"},
        {ServiceRequests::add_group("T", "组a"), post, "/index.php/Api/Lib/addgroup", "token=T&name=%E7%BB%84%61"},
        {ServiceRequests::delete_doc_item("T", 12), post, "/index.php/Api/Lib/delgroup", "token=T&id=12"},
        {ServiceRequests::publish_group("T", 12), post, "/index.php/Api/Lib/setonly", "token=T&tid=%31%32"},
        {ServiceRequests::add_entry("T", "灯", "led", "x y", true, 3, 12), post, "/index.php/Api/Lib/adddocs",
         "token=T&cn=%E7%81%AF&en=%6C%65%64&content=%78%20%79&isfun=1&t=3&tid=12"},
        {ServiceRequests::latest_version(), get, "/version.php", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request.method, c.method) << c.path;
        EXPECT_EQ(c.request.path, c.path);
        EXPECT_EQ(c.request.body, c.body) << c.path;
    }
}
