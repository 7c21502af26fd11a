/*
 * Fills the catalogue from service answers: takeGroups appends groups, then takeEntries copies
 * each entry into every group whose id matches its type, so entries taken before their groups are
 * lost. groupIds builds the list sent with the entry call.
 */
#include "ExtensionCatalog.h"

#include "net/JsonDoc.h"

#include <cstdlib>

namespace {

std::string member(int index, const char* name) { return "data[" + std::to_string(index) + "]." + name; }
int intMember(const JsonDoc& answer, int index, const char* name) {
    // atoi yields 0 for a missing or non-numeric member.
    return std::atoi(answer.get_text(member(index, name)).c_str());
}
// Data that is not an array counts as no items.
int dataSize(const JsonDoc& answer) { return answer.type_of("data") == JsonDoc::type_array ? answer.count("data") : 0; }

}  // namespace

bool ExtensionCatalog::takeGroups(const std::string& code, const JsonDoc& answer) {
    if (code != successCode) return false;
    const int n = dataSize(answer);
    for (int i = 0; i < n; ++i)
        groups_.push_back(Group{intMember(answer, i, "Id"), answer.get_text(member(i, "name")), {}});
    return true;
}

bool ExtensionCatalog::takeEntries(const std::string& code, const JsonDoc& answer) {
    if (code != successCode) return false;
    const int n = dataSize(answer);
    for (int i = 0; i < n; ++i) {
        const int type = intMember(answer, i, "type");
        const Entry entry{intMember(answer, i, "Id"), answer.get_text(member(i, "cn"))};
        for (Group& g : groups_)
            if (g.id == type) g.entries.push_back(entry);
    }
    return true;
}

std::string ExtensionCatalog::groupIds() const {
    std::string ids;
    // Ids 3 and 7 give "3,7,"; no groups give an empty string.
    for (const Group& g : groups_) ids += std::to_string(g.id) + ",";
    return ids;
}
