#pragma once
// The fixed texts of the documentation editor "文档编辑器" and the entry window
// "处理词汇", in one table. GBK literals (narrow literals are compiled to code
// page 936); widgets convert them with QtGbk.
namespace AuthoringTexts {
// Documentation editor.
inline constexpr const char* editorTitle = "文档编辑器";
inline constexpr const char* manageMenu = "管理";
inline constexpr const char* publish = "发布";
inline constexpr const char* addGroup = "添加分组";
inline constexpr const char* addEntry = "添加词汇";
inline constexpr const char* remove = "删除";
inline constexpr const char* published = "已发布 ";
inline constexpr const char* unpublished = "未发布 ";
inline constexpr const char* publishedWord = "已发布";
inline constexpr const char* unpublishedWord = "未发布";
inline constexpr const char* groupNamePrompt = "请输入分组名称";
inline constexpr const char* selectToDelete = "请先选择一个删除项！";
inline constexpr const char* deleteGroupCaption = "确认需要删除吗？";
inline constexpr const char* deleteGroupQuestion = "当前选择项属于分组项，删除后子级项会一并删除，是否继续？";
inline constexpr const char* selectGroupToPublish = "请选择您需要发布的分组!";
inline constexpr const char* publishGroupNotBranch = "请选择正确的分组而不是分支!";
inline constexpr const char* alreadyPublished = "已经发布过的分组无需再次发布";
inline constexpr const char* selectGroupFirst = "请先选择一个分组！";

// Entry window.
inline constexpr const char* entryTitle = "处理词汇";
inline constexpr const char* chineseLabel = "中文函数：";
inline constexpr const char* englishLabel = "转译英文：";
inline constexpr const char* contentLabel = "函数介绍：";
inline constexpr const char* typeLabel = "高亮类型：";
inline constexpr const char* chinesePlaceholder = "请输入中文函数，例如：如果";
inline constexpr const char* englishPlaceholder = "请输入转译英文：例如：if";
inline constexpr const char* contentPlaceholder = "请输入您的函数介绍，例如您的函数参数以及返回值和类型，150字以内";
inline constexpr const char* highlightTypes[3] = {"橙色 - 自定义方法与函数", "黄色 - 常量与基本方法",
                                                  "青绿色 - 数据类型与部分常量"};
inline constexpr const char* isFunction = "是否为函数";
inline constexpr const char* submit = "提交更新";
inline constexpr const char* fillEverything = "请填写完整后再进行提交!";
inline constexpr const char* chooseType = "请选择一种高亮类型!";
// A space would shift every later word of the keyword lists.
inline constexpr const char* chineseHasSpace = "中文函数不能包含空格，请删去空格后再提交!";
inline constexpr const char* englishHasSpace = "转译英文不能包含空格，请删去空格后再提交!";
inline constexpr const char* englishNotIdentifier =
    "转译英文必须是合法的 C++ 名称：以英文字母或下划线开头，只含英文字母、数字和下划线!";
}  // namespace AuthoringTexts
