/*
 * Holds every message the service sends as a UTF-8 constant, grouped by purpose. It also holds
 * fieldName, which maps a request key to the display name used inside refusals. Several texts end
 * in a full-width colon and are written as prefixes for such a name.
 */
#pragma once
// Every "msg" the service answers with, in one table. UTF-8 (u8 literals: the
// build compiles plain literals to GBK), so each is a Utf8Literal.
#include "platform/Utf8Literal.h"

#include <string>
#include <string_view>

namespace ServiceTexts {
// Success.
inline constexpr Utf8Literal registered = u8"注册成功";
inline constexpr Utf8Literal loggedIn = u8"登录成功";
inline constexpr Utf8Literal fetched = u8"获取成功";
inline constexpr Utf8Literal uploaded = u8"上传成功";
inline constexpr Utf8Literal deleted = u8"删除成功";
inline constexpr Utf8Literal added = u8"添加成功";
inline constexpr Utf8Literal published = u8"发布成功";
inline constexpr Utf8Literal noPublishedDocs = u8"暂无已发布的文档";

// Session ("102").
inline constexpr Utf8Literal sessionExpired = u8"登录已失效，请重新登录";

// Requests the service cannot read.
inline constexpr Utf8Literal unknownPath = u8"请求的接口不存在";
inline constexpr Utf8Literal wrongMethod = u8"请求方式不正确";
// The 1MB in this text repeats ServiceLimits::maxBodyBytes (1024 * 1024); a change to one needs
// the other changed too.
inline constexpr Utf8Literal bodyTooLarge = u8"提交的内容太大（上限为1MB）";
inline constexpr Utf8Literal badRequest = u8"请求格式错误";
// These prefixes end in a full-width colon, leaving room for a field name such as fieldName gives.
inline constexpr Utf8Literal missingValue = u8"请求缺少参数：";
inline constexpr Utf8Literal badEncoding = u8"参数的编码无效：";
inline constexpr Utf8Literal badText = u8"参数不是有效的文字：";
inline constexpr Utf8Literal unsavableText = u8"包含无法保存的字符（只支持简体中文字符集GBK中的字符）：";
inline constexpr Utf8Literal controlCharacters = u8"不能包含换行等控制字符：";
inline constexpr Utf8Literal badKeyword = u8"搜索关键字的编码无效";

// How a refusal the user reads (unsavable or control characters) names the
// value it is about; a key without a name of its own is shown as it is.
inline std::string fieldName(std::string_view key) {
    // A fixed array with a linear search: nine keys, each matched exactly and case-sensitively.
    struct Name {
        std::string_view key;
        Utf8Literal name;
    };
    static constexpr Name names[] = {
        {"title", u8"标题"},      {"code", u8"代码"},        {"describe", u8"说明"},
        {"username", u8"用户名"}, {"password", u8"密码"},    {"cn", u8"中文名"},
        {"en", u8"英文名"},       {"content", u8"说明内容"}, {"name", u8"名称"},
    };
    for (const Name& n : names)
        if (n.key == key) return n.name.str();
    // An unknown key comes back unchanged, so a new field shows its raw key until it is added to
    // names.
    return std::string(key);
}
inline constexpr Utf8Literal badIds = u8"文档编号列表无效";
inline constexpr Utf8Literal serviceUnavailable = u8"服务器暂时无法处理请求，请稍后再试";
inline constexpr Utf8Literal serviceBusy = u8"服务器繁忙，请稍后再试";

// Accounts.
inline constexpr Utf8Literal nameEmpty = u8"用户名不能为空";
// The numbers in these texts repeat ServiceLimits: names of 2 to 20 characters and passwords of 6
// to 64; changing a limit means changing its text.
inline constexpr Utf8Literal nameLength = u8"用户名长度应为2到20个字符";
inline constexpr Utf8Literal nameCharacters = u8"用户名只能包含汉字、英文字母、数字、下划线、减号和点";
inline constexpr Utf8Literal passwordEmpty = u8"密码不能为空";
inline constexpr Utf8Literal passwordLength = u8"密码长度应为6到64个字符";
inline constexpr Utf8Literal nameTaken = u8"该用户名已被注册，请换一个用户名";
// The one-hour wait here matches registrationWindowSeconds (60 * 60).
inline constexpr Utf8Literal tooManyRegistrations = u8"该网络地址注册过于频繁，请一小时后再试";
inline constexpr Utf8Literal loginEmpty = u8"用户名或密码不能为空";
inline constexpr Utf8Literal loginWrong = u8"用户名或密码错误";
// The lock message is split into a part before a value and a part after it; loginLockSeconds is 5
// * 60.
inline constexpr Utf8Literal loginLockedBefore = u8"登录失败次数过多，请在";
inline constexpr Utf8Literal loginLockedAfter = u8"分钟后再试";

// Cloud code.
inline constexpr Utf8Literal titleEmpty = u8"请填写代码标题";
// 50, 500, 256KB and the 500 codes match titleMaxChars, describeMaxChars, codeMaxBytes (256 *
// 1024) and codesPerUser.
inline constexpr Utf8Literal titleLength = u8"代码标题不能超过50个字符";
inline constexpr Utf8Literal describeLength = u8"代码描述不能超过500个字符";
inline constexpr Utf8Literal codeSize = u8"代码太大，不能超过256KB";
inline constexpr Utf8Literal privacyValue = u8"公开设置无效（应为1或2）";
inline constexpr Utf8Literal titleTaken = u8"已有同名的代码，请更换标题，或先删除原来的代码";
inline constexpr Utf8Literal codeCount = u8"云端代码已达上限（500个），请先删除不需要的代码";
inline constexpr Utf8Literal codeMissing = u8"没有找到这个标题的代码";

// Documentation authoring.
inline constexpr Utf8Literal groupNameEmpty = u8"请输入分组名称";
// 30 and 50 match groupNameMaxChars and groupsPerUser. The 20, 60, 2000 and 500 below match
// cnMaxChars, enMaxChars, contentMaxChars and entriesPerGroup.
inline constexpr Utf8Literal groupNameLength = u8"分组名称不能超过30个字符";
inline constexpr Utf8Literal groupCount = u8"分组数量已达上限（50个）";
inline constexpr Utf8Literal itemId = u8"编号无效";
inline constexpr Utf8Literal itemMissing = u8"没有找到这个分组或词汇";
inline constexpr Utf8Literal groupMissing = u8"没有找到这个分组";
inline constexpr Utf8Literal alreadyPublished = u8"这个分组已经发布过了";
inline constexpr Utf8Literal cnEmpty = u8"请填写中文函数";
inline constexpr Utf8Literal cnBlank = u8"中文函数不能包含空格";
inline constexpr Utf8Literal cnLength = u8"中文函数不能超过20个字符";
inline constexpr Utf8Literal enEmpty = u8"请填写转译英文";
inline constexpr Utf8Literal enBlank = u8"转译英文不能包含空格";
inline constexpr Utf8Literal enLength = u8"转译英文不能超过60个字符";
inline constexpr Utf8Literal contentEmpty = u8"请填写函数介绍";
inline constexpr Utf8Literal contentLength = u8"函数介绍不能超过2000个字符";
inline constexpr Utf8Literal funValue = u8"函数标记无效（应为0或1）";
inline constexpr Utf8Literal classValue = u8"请选择一种高亮类型（1到3）";
inline constexpr Utf8Literal entryCount = u8"这个分组的词汇已达上限（500个）";
}  // namespace ServiceTexts
