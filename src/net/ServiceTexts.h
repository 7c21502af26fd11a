#pragma once
// The fixed texts and the status colour of ZAV's web service calls and the
// version check, in one table. GBK literals (the build compiles narrow
// literals to code page 936).
namespace ServiceTexts {
// Status label of the window making a call.
inline constexpr const char* requesting = "请求中...";
inline constexpr const char* requestFinished = "请求结束";

// An empty or unreadable answer to an account, cloud code or authoring call.
inline constexpr const char* serverDataError = "抱歉，服务器数据异常";
inline constexpr const char* serverErrorCaption = "服务器异常";
// No answer at all: no connection, the time limit passed, or an answer far
// larger than any the service gives.
inline constexpr const char* networkFailure = "网络请求失败：服务器没有在限定时间内给出完整的回答，请检查网络后重试。";
inline constexpr const char* networkFailureCaption = "网络异常";

// Version check.
inline constexpr const char* fetchingVersion = "正在获取最新版本号";
inline constexpr const char* versionFetchFailed = "获取最新版本失败，请检查网络!";
inline constexpr const char* newVersionLogBefore = "提示：有新版本发布了，可前往";
inline constexpr const char* newVersionLogAfter = "进行下载";
inline constexpr const char* newVersionQuestion = "发现最新版本，是否前往官网下载？";
inline constexpr const char* latestVersionLog = "提示：最新版本：";
}  // namespace ServiceTexts

// Colour of a status label while and after a call: green.
struct StatusColour {
    int red;
    int green;
    int blue;
};
namespace ServiceColours {
inline constexpr StatusColour requestStatus{0, 255, 0};
}
