#pragma once
// The fixed texts of the sketch tab commands (DocumentManager). Dialog titles
// and captions are GBK like every text handed to PlatformUi; the messages and
// log lines are UTF-8 (Utf8Literal), because each is joined with a file's
// name or characters GBK cannot hold. The sketch file rules and their own
// texts (template, "新代码", "保存成功：", the dialog filter) are SketchFile's.
#include "platform/Utf8Literal.h"

namespace DocumentTexts {

inline constexpr const char* openDialogTitle = "打开";
inline constexpr const char* saveDialogTitle = "保存";
inline constexpr Utf8Literal saveFailedMessage = u8"保存失败：";  // + path + newline + reason
// The save dialog took a bare name and the filter's extension makes it the
// name of a file that exists: path + this question.
inline constexpr Utf8Literal replaceExistingQuestion = u8" 已存在，要替换它吗？";

// Closing a changed sketch (a tab, all tabs, the window, a restart):
// unsavedQuestionStart + title + unsavedQuestionEnd, answered 保存 / 不保存 / 取消.
inline constexpr Utf8Literal unsavedQuestionStart = u8"代码“";
inline constexpr Utf8Literal unsavedQuestionEnd = u8"”已修改，关闭前要保存吗？";
inline constexpr const char* unsavedCaption = "提示";
// Saving a GBK sketch that holds characters GBK cannot hold: start + the
// characters + end; OK saves the sketch as UTF-8, Cancel saves nothing.
inline constexpr Utf8Literal notGbkQuestionStart = u8"这些字符无法用GBK编码保存：";
inline constexpr Utf8Literal notGbkQuestionEnd = u8"\n要把这个代码改用UTF-8编码保存吗？（取消则不保存）";
// An opened file with bytes the editor cannot show: path + this line.
inline constexpr Utf8Literal keptBytesLogLine = u8" 含有无法显示的字节，已原样保留（显示为 xNN），保存时不变";
inline constexpr Utf8Literal encodingLogPrefix = u8"编码：";
inline constexpr Utf8Literal unreadableMessage = u8"无法读取文件：";  // + path
inline constexpr const char* saveAsDialogTitle = "另存为";

}  // namespace DocumentTexts
