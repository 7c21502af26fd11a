/*
 * Turns the service's lists of the user's own groups and entries into plain structs, and holds the
 * local checks the editor windows run before sending. Records are read from JsonDoc paths such as
 * "data[0].Id". Ids go through id_of, and any record whose id is not positive is dropped.
 */
#include "authoring/OwnDocs.h"

#include "authoring/AuthoringTexts.h"
#include "net/JsonDoc.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace T = AuthoringTexts;

namespace {

// For example, element(2, "name") gives "data[2].name".
std::string element(int i, const char* member) { return "data[" + std::to_string(i) + "]." + member; }

}  // namespace

int OwnDocs::id_of(const std::string& text) {
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Accepts only a whole base-10 number from 1 to INT_MAX. "42" gives 42, while "42a", "0", "-3"
    // and an overflowing value give 0.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value <= 0 || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

std::vector<OwnGroup> OwnDocs::groups(const JsonDoc& answer) {
    std::vector<OwnGroup> out;
    const int n = answer.count("data");
    for (int i = 0; i < n; ++i) {
        OwnGroup g;
        g.id = id_of(answer.get_text(element(i, "Id")));
        g.name = answer.get_text(element(i, "name"));
        g.published = answer.get_text(element(i, "is_only")) == "1";
        if (g.id > 0) out.push_back(g);
    }
    return out;
}

std::vector<OwnEntry> OwnDocs::entries(const JsonDoc& answer) {
    std::vector<OwnEntry> out;
    const int n = answer.count("data");
    for (int i = 0; i < n; ++i) {
        OwnEntry e;
        e.id = id_of(answer.get_text(element(i, "Id")));
        // An entry's group is its "type" field; an unreadable one becomes 0, which no listed group
        // carries.
        e.group = id_of(answer.get_text(element(i, "type")));
        e.cn = answer.get_text(element(i, "cn"));
        if (e.id > 0) out.push_back(e);
    }
    return out;
}

std::string OwnDocs::group_text(const std::string& name, bool published) {
    return (published ? T::published : T::unpublished) + name;
}

std::string OwnDocs::published_text(const std::string& text) {
    const std::string from = T::unpublishedWord;
    // The prefix, not a "未发布" the user wrote into the name.
    if (text.compare(0, from.size(), from) == 0) return T::publishedWord + text.substr(from.size());
    return text;
}

std::string OwnDocs::publish_refusal(bool selected, bool is_group, const std::string& text) {
    if (!selected) return T::selectGroupToPublish;
    if (!is_group) return T::publishGroupNotBranch;
    if (text.find(T::publishedWord) != std::string::npos) return T::alreadyPublished;
    return std::string();
}

bool OwnDocs::is_cpp_identifier(const std::string& text) {
    if (text.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(text[0])) return false;
    // Digits are allowed after the first character. Bytes of 0x80 and above never count as
    // letters, so any GBK character fails.
    for (char c : text)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

std::string OwnDocs::entry_refusal(const std::string& cn, const std::string& en, const std::string& content,
                                   int highlight_type) {
    if (cn.empty() || en.empty() || content.empty()) return T::fillEverything;
    // The order sets the message: an empty field is reported before a missing type, and spaces
    // before the identifier rule.
    if (highlight_type < 0 || highlight_type > 2) return T::chooseType;
    auto hasSpace = [](const std::string& s) {
        // ASCII blanks and the GBK ideographic space A1 A1, character by character.
        for (std::size_t i = 0; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return true;
            // A byte from 0x81 up starts a two-byte character whose trail byte is skipped. So A1
            // A1 is found only at a character boundary, never across two characters.
            if (c >= 0x81 && i + 1 < s.size()) {
                if (c == 0xA1 && static_cast<unsigned char>(s[i + 1]) == 0xA1) return true;
                ++i;
            }
        }
        return false;
    };
    if (hasSpace(cn)) return T::chineseHasSpace;
    if (hasSpace(en)) return T::englishHasSpace;
    if (!is_cpp_identifier(en)) return T::englishNotIdentifier;
    return std::string();
}
