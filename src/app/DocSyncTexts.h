#pragma once
// Fixed texts of the documentation synchronisation, the extension documents
// window and the restart, in one table. Messages for PlatformUi and the log
// box are GBK (plain literals); captions shown by Qt directly are UTF-8 (u8"",
// Utf8Literal).
#include "platform/Utf8Literal.h"

namespace DocSyncTexts {

// ---- synchronisation (GBK) ----
// An empty, unreadable or data-less answer to the group list.
inline constexpr const char* groupsUnusableMessage = "抱歉，服务器数据异常";
inline constexpr const char* groupsUnusableCaption = "服务器异常";
// The same for the entry list (default caption).
inline constexpr const char* entriesUnusableMessage = "服务器似乎出现异常，请反馈给管理员！";
// Progress: prefix + bar + percent + "%", then the finished line at 100 %.
inline constexpr const char* progressPrefix = "更新进度：";
inline constexpr const char* progressBarPiece = "▋";
inline constexpr const char* progressFinished = "更新完成";
// The rewrite of lib.db failed (and was rolled back).
inline constexpr const char* cacheFailedLogLine = "抱歉，本地数据库异常，无法正常同步缓存！";
// Start-up with no local documentation and nothing usable from the service.
inline constexpr const char* startupWithoutDocsLogLine =
    "本地没有文档，也没能从服务器获取：请检查网络，然后点击“云库 → 更新文档”重试。";
// A second synchronisation or a group change while one runs.
inline constexpr const char* syncBusyMessage = "文档正在同步，请稍候再试。";

// ---- restart questions (GBK), caption restartCaption, OK / Cancel ----
inline constexpr const char* restartCaption = "提示";
inline constexpr const char* restartAfterUpdate = "云端文档已经同步完成，需要重新运行本程序，是否立即重新运行？";
inline constexpr const char* restartAfterAdd = "扩展文档已经同步完成，需要重新运行本程序，是否立即重新运行？";
inline constexpr const char* restartAfterRemove = "文档移除完成，需要重新运行本程序，是否立即重新运行？";
inline constexpr const char* restartFailedMessage = "无法重新运行本程序，请手动关闭后重新打开。";

// ---- adding and removing extension groups (GBK) ----
inline constexpr const char* selectGroupMessage = "请选择一个分组进行操作";
inline constexpr const char* notAGroupMessage = "请选择一个分组而不是二级分支";
inline constexpr const char* alreadyAddedMessage = "该分组文档已经添加过了，无需重复添加。";
inline constexpr const char* wrongGroupMessage = "选择的分组有误";
inline constexpr const char* officialGroupMessage = "官方文档不可移除";
inline constexpr const char* removeQuestion = "确认需要移除该分组文档吗？";
inline constexpr const char* removeFailedLogLine = "抱歉，本地数据库异常，移除失败！";

// ---- the extension documents window (UTF-8, shown by Qt) ----
inline constexpr Utf8Literal extensionWindowTitle = u8"添加文档";
inline constexpr Utf8Literal extensionTreeName = u8"树型框1";
inline constexpr Utf8Literal manageMenuName = u8"管理";
inline constexpr Utf8Literal addToDocsItem = u8"添加到文档";
inline constexpr int extensionWindowWidth = 315;
inline constexpr int extensionWindowHeight = 419;

// Official groups: ids 1 to 6 cannot be removed.
inline constexpr int lastOfficialGroup = 6;

}  // namespace DocSyncTexts
