#pragma once
// What the documentation says about one word of a sketch.
//
// Shared by the editor's hover tip and hint acceptance and by the description
// pane of the documentation tree. All texts are GBK. The functions only read
// the DocList they are given; the caller makes sure no writer changes it
// meanwhile (the build pass and the UI thread take turns). Qt-free, reentrant.
#include "docdb/DocRecord.h"

#include <string>
#include <string_view>

// True when `text` consists of one or more CJK unified ideographs
// U+4E00..U+9FA5 and nothing else (a space, ASCII or ideographic, makes it
// false), and is at least one double-byte character long.
bool isChineseWord(std::string_view text);

// The explanation of `word`: the content of the first record (groups
// included, in DocList order) that matches it, where
//   - a Chinese word (isChineseWord) matches a function record by name,
//   - a word containing "_" matches a record by name,
//   - any other word matches a record by en.
// An empty word, or a word that matches nothing, is returned unchanged, so a
// Chinese keyword that is not a function explains itself by its own name.
std::string explainWord(const DocList& docs, std::string_view word);

// True when the first record with is_fun = 1 whose compared field equals
// `word` exists; the compared field is chosen as in explainWord (name for a
// Chinese word or a word with "_", en otherwise). False for an empty word.
bool isFunctionName(const DocList& docs, std::string_view word);

// The hover tip of `word`: "函数  " + word + CR LF CR LF + "解释：" +
// explainWord(word), for every word, function or not; the explanation capped
// as DisplayCap::tip says. The first
// hoverTipHighlightLength bytes ("函数") are shown highlighted.
std::string hoverTipText(const DocList& docs, std::string_view word);
inline constexpr int hoverTipHighlightLength = 4;  // GBK bytes of "函数"
