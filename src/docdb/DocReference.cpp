/*
 * Builds the reference-page address for a tree node. The node text is first mapped to an English
 * name from the loaded entries when needed, and then cut down to a single name part.
 */
#include "DocReference.h"

std::string DocReference::address(const std::string& nodeText, bool chineseWord, const DocList& docs,
                                  const std::string& referenceSite) {
    if (nodeText.empty()) return std::string();
    std::string name = nodeText;
    // A Chinese word, or any text with "_", is looked up as an entry's cn.
    if (chineseWord || name.find('_') != std::string::npos) {
        std::string english;
        for (const DocRecord& r : docs) {
            if (r.kind == DocRecord::Entry && r.name == nodeText) {
                english = r.en;
                break;
            }
        }
        // With no matching entry this is empty, and the address ends in "/#.28.29".
        name = english;
    }
    // Split at every dot; with two parts or more the second one is the name.
    const auto firstDot = name.find('.');
    if (firstDot != std::string::npos) {
        const auto secondDot = name.find('.', firstDot + 1);
        // "Serial.begin" becomes "begin", and "a.b.c" becomes "b"; a name without a dot stays
        // whole.
        name = name.substr(firstDot + 1, secondDot == std::string::npos ? std::string::npos : secondDot - firstDot - 1);
    }
    return referenceSite + "/#" + name + ".28.29";
}
