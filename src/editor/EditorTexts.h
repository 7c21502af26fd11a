#pragma once
// The texts the editor widgets show: the editor's context menu, the find and
// replace window and the go-to-line window. All UTF-8 (shown by Qt).
// "%1" is filled in where a text carries a value.
#include "platform/Utf8Literal.h"

#include <array>

namespace EditorTexts {

// The editor's context menu, in order; no text = separator. The words
// are those of the main window's 编辑 menu.
enum class MenuAction { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll, ZoomIn, ZoomOut, ZoomReset, None };
struct MenuItem {
    Utf8Literal text;
    Utf8Literal shortcut;
    MenuAction action;
};
inline constexpr std::array<MenuItem, 13> contextMenu{{
    {u8"撤销(&U)", u8"Ctrl+Z", MenuAction::Undo},
    {u8"重复(&R)", u8"Ctrl+Y", MenuAction::Redo},
    {nullptr, nullptr, MenuAction::None},
    {u8"剪切(&T)", u8"Ctrl+X", MenuAction::Cut},
    {u8"复制(&C)", u8"Ctrl+C", MenuAction::Copy},
    {u8"粘贴(&P)", u8"Ctrl+V", MenuAction::Paste},
    {u8"删除(&D)", u8"Del", MenuAction::Delete},
    {nullptr, nullptr, MenuAction::None},
    {u8"全选(&A)", u8"Ctrl+A", MenuAction::SelectAll},
    {nullptr, nullptr, MenuAction::None},
    {u8"放大(&I)", u8"Ctrl+=", MenuAction::ZoomIn},
    {u8"缩小(&O)", u8"Ctrl+-", MenuAction::ZoomOut},
    {u8"恢复原始大小(&Z)", u8"Ctrl+0", MenuAction::ZoomReset},
}};

// Find and replace window (FindReplaceDialog).
inline constexpr Utf8Literal findTitle = u8"查找";
inline constexpr Utf8Literal replaceTitle = u8"替换";
inline constexpr Utf8Literal findLabel = u8"查找内容(&N)：";
inline constexpr Utf8Literal replaceLabel = u8"替换为(&P)：";
inline constexpr Utf8Literal matchCase = u8"区分大小写(&C)";
inline constexpr Utf8Literal wholeWord = u8"全字匹配(&W)";
inline constexpr Utf8Literal searchUp = u8"向上查找(&U)";
inline constexpr Utf8Literal wrapAround = u8"循环查找(&L)";
inline constexpr Utf8Literal findNextButton = u8"查找下一个(&F)";
inline constexpr Utf8Literal replaceButton = u8"替换(&R)";
inline constexpr Utf8Literal replaceAllButton = u8"全部替换(&A)";
inline constexpr Utf8Literal closeButton = u8"关闭";
inline constexpr Utf8Literal notFound = u8"找不到“%1”";
inline constexpr Utf8Literal wrapped = u8"已到文件末尾，从另一端继续查找";
inline constexpr Utf8Literal replacedCount = u8"已替换 %1 处";
inline constexpr Utf8Literal nothingToFind = u8"请输入要查找的内容";

// Go-to-line window (GoToLineDialog).
inline constexpr Utf8Literal goToLineTitle = u8"转到行";
inline constexpr Utf8Literal goToLineLabel = u8"行号(1 - %1)：";
inline constexpr Utf8Literal okButton = u8"确定";
inline constexpr Utf8Literal cancelButton = u8"取消";

}  // namespace EditorTexts
