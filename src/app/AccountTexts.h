#pragma once
// The fixed texts of the account and cloud code windows (login and register,
// upload, my code library), in one table. GBK literals (narrow literals are
// compiled to code page 936); widgets convert them with QtGbk.
namespace AccountTexts {
// Login window "用户登录".
inline constexpr const char* loginTitle = "用户登录";
inline constexpr const char* loginPage = "登录";
inline constexpr const char* registerPage = "注册";
inline constexpr const char* userNameLabel = "用户名：";
inline constexpr const char* passwordLabel = "密码：";
inline constexpr const char* registerPasswordLabel = "登录密码：";
inline constexpr const char* registerPassword2Label = "再次确定密码：";
inline constexpr const char* rememberPassword = "记住密码";
inline constexpr const char* loginButton = "登录";
inline constexpr const char* registerButton = "注册";
inline constexpr const char* waitingToRequest = "待请求";
inline constexpr const char* loginFieldsEmpty = "用户名或密码不得为空!";
inline constexpr const char* registerUserNameEmpty = "用户名不可为空！";
inline constexpr const char* registerPasswordEmpty = "请填写密码";
inline constexpr const char* registerPasswordsDiffer = "两次密码输入不一致！";

// Upload window "上传代码".
inline constexpr const char* uploadTitle = "上传代码";
inline constexpr const char* shareTitleLabel = "请输入分享标题：";
inline constexpr const char* shareContentLabel = "请描述下您的代码：";
inline constexpr const char* makePublic = "是否公开";
inline constexpr const char* help = "帮助？";
inline constexpr const char* uploadButton = "上传";
inline constexpr const char* waitingToUpload = "待上传";
inline constexpr const char* helpCaption = "ZAV提示";
inline constexpr const char* helpText =
    "什么是代码云库？\r\n"
    "您可以在这里填写上代码的相关附属信息，上传后，您的代码将会同步至云端，您可以随时进行拉回进行操作。\r\n"
    "\r\n"
    "设为公开是什么意思？\r\n"
    "设置为公开后，任何人都可以通过代码大厅来浏览或使用您的代码。";
// A library entry is known by its title alone: an empty one is refused here.
inline constexpr const char* uploadTitleEmpty = "请先填写分享标题，云端代码以标题区分。";

// Code library window "我的代码库".
inline constexpr const char* libraryTitle = "我的代码库";
inline constexpr const char* keywordLabel = "标题：";
inline constexpr const char* searchButton = "搜索";
inline constexpr const char* waitingToFetch = "待获取";
inline constexpr const char* actionsMenu = "操作";
inline constexpr const char* pullBack = "拉回本地";
inline constexpr const char* deleteCode = "删除";
// Asked before a delete: the library may hold the user's only copy.
inline constexpr const char* deleteQuestionBefore = "确定要从云端删除代码“";
inline constexpr const char* deleteQuestionAfter = "”吗？删除后无法恢复。";
inline constexpr const char* deleteCaption = "确认删除";
}  // namespace AccountTexts
