#pragma once
// The address of the external language reference page for a name shown in
// the documentation tree ("官方文档").
//
// A Chinese name, or a name holding "_", is first replaced by the English
// name of the first entry with that Chinese name (empty when there is none);
// of a dotted name such as "Serial.begin" the part after the first dot is
// used. The address is the reference site, "/#", the name and ".28.29" (the
// site's anchor for "()"). Pure function; any thread.
#include "DocRecord.h"

#include <string>

class DocReference {
public:
    // `chineseWord` is isChineseWord(nodeText) of the typing assistance. An
    // empty node text gives an empty address: nothing is to be opened.
    static std::string address(const std::string& nodeText, bool chineseWord, const DocList& docs,
                               const std::string& referenceSite);
};
