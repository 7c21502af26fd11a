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

// The documentation entry (a record of kind 2) that explains `word`, or
// nullptr. A word holding a double-byte character is looked up by Chinese
// name first, then by English name; a plain ASCII word by English name
// first, then by name. The first entry in DocList order wins. Every entry
// is found this way, keywords and constants included.
const DocRecord* findEntry(const DocList& docs, std::string_view word);

// The explanation of `word`: the content of findEntry(word); an empty word,
// or a word no entry explains (a group name, a user's own name), is returned
// unchanged, so a group node explains itself by its name.
std::string explainWord(const DocList& docs, std::string_view word);

// True when the first record with is_fun = 1 whose compared field equals
// `word` exists; the compared field is the name for a Chinese word
// (isChineseWord) or a word with "_", en otherwise. False for an empty word.
bool isFunctionName(const DocList& docs, std::string_view word);

// The hover tip of a documented word: label + "  " + word + CR LF CR LF +
// "解释：" + its explanation, where the label says what the word is: "函数"
// (is_fun = 1), "常量" (an English name in capitals, such as HIGH or A0) or
// "关键字" (the other table words: keywords, types, objects). Empty for a
// word no entry explains: no tip is shown for it.
std::string hoverTipText(const DocList& docs, std::string_view word);
// The GBK bytes of the label at the start of `tip`, shown highlighted.
int hoverTipHighlightLength(std::string_view tip);
