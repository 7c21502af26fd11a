/*
 * Checks the local form checks of AccountForms and the decoding of a pulled sketch. Each refusal
 * function returns the message for the first rule an input breaks, or an empty string when the
 * input passes. pulled_sketch turns Base64 text back into the sketch bytes.
 */
#include "app/AccountForms.h"

#include "docdb/Base64.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

TEST(AccountForms, LocalRefusalsInTheOrderTheWindowsCheck) {
    struct Case {
        std::string user, password, password2, refusal;
    };
    // Rules are checked in a fixed order: an empty user name wins over everything, and an empty
    // password is reported before any mismatch, so "" against "x" still gets the password message.
    const Case registerCases[] = {
        {"", "", "", "用户名不可为空！"},        {"u", "", "", "请填写密码"},  // both empty: not the mismatch message
        {"u", "a", "b", "两次密码输入不一致！"}, {"u", "", "x", "请填写密码"}, {"u", "a", "a", ""},
    };
    for (const auto& c : registerCases)
        EXPECT_EQ(AccountForms::register_refusal(c.user, c.password, c.password2), c.refusal)
            << c.user << "/" << c.password << "/" << c.password2;

    EXPECT_EQ(AccountForms::login_refusal("u", ""), "用户名或密码不得为空!");
    EXPECT_EQ(AccountForms::login_refusal("", "p"), "用户名或密码不得为空!");
    EXPECT_EQ(AccountForms::login_refusal("u", "p"), "");

    EXPECT_EQ(AccountForms::upload_refusal("", "x"), "请先填写分享标题，云端代码以标题区分。");
    EXPECT_EQ(AccountForms::upload_refusal("t", ""), "请先打开或新建一个代码标签页，再上传其中的代码。");
    // A title of a single space passes, so the title is not trimmed before the empty check.
    EXPECT_EQ(AccountForms::upload_refusal(" ", "x"), "");
}

TEST(AccountForms, APulledSketchDecodesAsOneBlockHoweverItIsSplit) {
    const std::string sketch = "函数 设置() {\r\n  a = b & c;\r\n}\r\n";
    const std::string encoded = base64_encode(gbk_to_utf8(sketch));
    auto splitBy = [&](const std::string& separator) {
        std::string out;
        // Cuts the Base64 text into ten-character pieces and puts the separator after each piece,
        // the last one included, so decoding must skip line breaks and spaces anywhere, even at
        // the end.
        for (std::size_t i = 0; i < encoded.size(); i += 10) out += encoded.substr(i, 10) + separator;
        return out;
    };
    for (const std::string separator : {"", "\r\n", "\n", " ", "\r"})
        EXPECT_EQ(AccountForms::pulled_sketch(splitBy(separator)), gbk_to_utf8(sketch)) << int(separator.size());
    // The text ends at a zero byte.
    EXPECT_EQ(AccountForms::pulled_sketch(base64_encode(std::string("ab\0cd", 5))), "ab");
    EXPECT_EQ(AccountForms::pulled_sketch(""), "");
}
