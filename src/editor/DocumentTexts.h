#pragma once
// The fixed texts of the sketch tab commands (DocumentManager), GBK like
// every text handed to PlatformUi or the log box. The sketch file rules and
// their own texts (template, "新代码", "保存成功：", the dialog filter) are
// SketchFile's.
namespace DocumentTexts {

inline constexpr const char* openDialogTitle = "打开";
inline constexpr const char* saveDialogTitle = "保存";
inline constexpr const char* saveFailedMessage = "保存失败：";  // + path + newline + reason
// The save dialog took a bare name and the filter's extension makes it the
// name of a file that exists: path + this question.
inline constexpr const char* replaceExistingQuestion = " 已存在，要替换它吗？";

}  // namespace DocumentTexts
