#pragma once
// Fixed texts and the one colour of the documentation panel: the search box
// cue, the description line of the document view and the tree's two pop-up
// menus. Texts shown by Qt are UTF-8 (u8"", Utf8Literal); the description
// prefix is GBK like the explanations it is joined with.
#include "platform/Utf8Literal.h"

#include <QColor>

namespace DocTreeTexts {

// Shown in the search box while it is empty and has no focus, in cueColour.
inline constexpr Utf8Literal searchCue = u8"请输入关键词搜索";
inline const QColor cueColour{192, 192, 192};
inline const QColor textColour{0, 0, 0};

// The tree after a search without hits: one line saying so (%1: the
// search text), instead of the previous search's nodes.
inline constexpr Utf8Literal noHitsNode = u8"没有找到与“%1”有关的文档";

// Document view: prefix + explanation + line break replaces the log text.
inline constexpr const char* descriptionPrefix = "描述：";

// Pop-up on a node, and pop-up on the tree's free space.
inline constexpr Utf8Literal nodeMenuName = u8"右键树形框";
inline constexpr Utf8Literal insertItem = u8"插入";
inline constexpr Utf8Literal referenceItem = u8"官方文档";
inline constexpr Utf8Literal removeDocsItem = u8"移除文档";
inline constexpr Utf8Literal treeMenuName = u8"右键树形框2";
inline constexpr Utf8Literal addDocsItem = u8"添加文档";

}  // namespace DocTreeTexts
