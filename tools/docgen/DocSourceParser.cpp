/*
 * Parses one documentation group file line by line into groups and entries, then checks uniqueness
 * across all parsed files. parse() is a small state machine. It first requires a group line, then
 * collects keyed lines into the current entry until the next "entry" or the end of the text, and
 * switches to verbatim capture between "text" and "end". finishEntry stores each entry even when
 * it had errors, so validate() can still see its id and names. Problems are appended as
 * "file:line: message" texts and parsing carries on. The one exception is a bad first line, which
 * stops the file.
 */
#include "docgen/DocSourceParser.h"

#include "platform/AsciiCase.h"
#include "platform/TextCodec.h"

#include <map>
#include <set>
#include <sstream>

namespace {

// Stripping '\r' here lets files with CR LF line ends parse like LF files.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string trim(const std::string& s) {
    std::string r = trimRight(s);
    size_t b = r.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : r.substr(b);
}

// Splits "key rest" at the first blank.
void splitKey(const std::string& line, std::string& key, std::string& rest) {
    // With no blank the whole line is the key and rest is empty; otherwise rest has its
    // surrounding blanks trimmed.
    size_t sp = line.find_first_of(" \t");
    key = line.substr(0, sp);
    rest = sp == std::string::npos ? std::string() : trim(line.substr(sp));
}

bool parseInt(const std::string& s, int& value) {
    // No sign is accepted, so negatives fail. At most 9 digits keeps std::stoi below its int
    // limit: 999999999 fits.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    value = std::stoi(s);
    return true;
}

// Every character must survive the trip into code page 936 and back, or the
// program would show "?" where the source had something else.
bool fitsGbk(const std::string& utf8) { return gbk_to_utf8(utf8_to_gbk(utf8)) == utf8; }

}  // namespace

// Any byte up to 0x20 (controls and ASCII space) or 0x7F rejects the name. Bytes of 0x80 and above
// pass, so the two multibyte spaces are searched for explicitly.
bool DocSourceParser::isUsableWord(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= ' ' || c == 0x7F) return false;
    // U+3000 ideographic space and U+00A0 no-break space.
    return name.find("\xE3\x80\x80") == std::string::npos && name.find("\xC2\xA0") == std::string::npos;
}

void DocSourceParser::parse(const std::string& label, const std::string& text, DocSourceSet& out,
                            std::vector<std::string>& errors) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    int groupId = 0;
    bool haveGroup = false;
    bool inText = false;
    bool haveEntry = false;
    DocEntrySource entry;
    std::set<std::string> keysSeen;
    std::vector<std::string> textLines;
    std::string textStart;

    auto at = [&](int line) { return label + ":" + std::to_string(line); };
    auto fail = [&](int line, const std::string& msg) { errors.push_back(at(line) + ": " + msg); };

    // Missing fields are reported against the entry line, and the entry is still appended.
    auto finishEntry = [&]() {
        if (!haveEntry) return;
        haveEntry = false;
        const std::string who = entry.where + ": entry " + std::to_string(entry.id);
        if (entry.t_class < 0) errors.push_back(who + ": missing \"class\" line");
        if (entry.is_fun < 0) errors.push_back(who + ": missing \"fun\" line");
        if (!keysSeen.count("cn")) errors.push_back(who + ": missing \"cn\" line");
        if (!keysSeen.count("en")) errors.push_back(who + ": missing \"en\" line");
        if (entry.text.empty()) errors.push_back(who + ": missing or empty explanation (\"text\" ... \"end\")");
        out.entries.push_back(entry);
    };

    while (std::getline(in, raw)) {
        ++lineNo;
        // Only a UTF-8 byte order mark at the very start is dropped.
        if (lineNo == 1 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) raw.erase(0, 3);
        std::string line = trimRight(raw);
        // Inside an explanation, lines are kept as written apart from right trimming, including
        // '#' and blank lines. Only a line that is exactly "end" after right trimming closes it.
        if (inText) {
            if (line == "end") {
                inText = false;
                while (!textLines.empty() && trim(textLines.back()).empty()) textLines.pop_back();
                size_t first = 0;
                while (first < textLines.size() && trim(textLines[first]).empty()) ++first;
                std::string joined;
                for (size_t i = first; i < textLines.size(); ++i) {
                    if (i > first) joined += "\r\n";
                    joined += textLines[i];
                }
                entry.text = joined;
                if (!fitsGbk(joined)) fail(lineNo, "explanation holds a character outside code page 936");
            } else {
                textLines.push_back(line);
            }
            continue;
        }
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::string key, rest;
        splitKey(t, key, rest);

        if (!haveGroup) {
            std::string idText, name;
            splitKey(rest, idText, name);
            // After a bad first line the rest of the file is ignored. Otherwise every later line
            // would also report a missing group.
            if (key != "group" || !parseInt(idText, groupId) || groupId < 1 || name.empty()) {
                fail(lineNo, "the first line must be \"group <id> <name>\"");
                return;
            }
            if (!fitsGbk(name)) fail(lineNo, "group name holds a character outside code page 936");
            out.groups.push_back({groupId, name, at(lineNo)});
            haveGroup = true;
            continue;
        }
        // The range ties ids to their group: group 3 allows 3001 to 3999. A non-numeric id leaves
        // id at 0, and the entry is still collected.
        if (key == "entry") {
            finishEntry();
            entry = DocEntrySource();
            keysSeen.clear();
            entry.group = groupId;
            entry.where = at(lineNo);
            haveEntry = true;
            if (!parseInt(rest, entry.id)) {
                fail(lineNo, "\"entry\" needs a numeric id, got \"" + rest + "\"");
            } else if (entry.id < groupId * 1000 + 1 || entry.id > groupId * 1000 + 999) {
                fail(lineNo, "entry id " + rest + " is outside the range of group " + std::to_string(groupId) + " (" +
                                 std::to_string(groupId * 1000 + 1) + ".." + std::to_string(groupId * 1000 + 999) +
                                 ")");
            }
            continue;
        }
        if (!haveEntry) {
            fail(lineNo, "\"" + key + "\" outside an entry");
            continue;
        }
        // "entry" never enters keysSeen. A repeated key is reported and ignored, so the first
        // value stays.
        if (!keysSeen.insert(key).second) {
            fail(lineNo, "\"" + key + "\" given twice in entry " + std::to_string(entry.id));
            continue;
        }
        if (key == "class") {
            // An invalid class is set to 0 so finishEntry does not add a second "missing" message,
            // and the entry falls into the untranslated rank.
            if (!parseInt(rest, entry.t_class) || entry.t_class > 3) {
                fail(lineNo, "class must be 0, 1, 2 or 3, got \"" + rest + "\"");
                entry.t_class = 0;
            }
        } else if (key == "fun") {
            if (rest != "0" && rest != "1") {
                fail(lineNo, "fun must be 0 or 1, got \"" + rest + "\"");
                entry.is_fun = 0;
            } else {
                entry.is_fun = rest == "1" ? 1 : 0;
            }
        } else if (key == "cn" || key == "en") {
            if (!isUsableWord(rest))
                fail(lineNo, key + " must be one word: not empty and without blanks, got \"" + rest + "\"");
            else if (!fitsGbk(rest))
                fail(lineNo, key + " \"" + rest + "\" holds a character outside code page 936");
            (key == "cn" ? entry.cn : entry.en) = rest;
        } else if (key == "text") {
            if (!rest.empty()) fail(lineNo, "the explanation starts on the line after \"text\"");
            // A non-empty rest is reported, but capture still starts so the matching "end" is
            // consumed.
            inText = true;
            textLines.clear();
            textStart = at(lineNo);
        } else {
            fail(lineNo, "unknown line \"" + key + "\"");
        }
    }
    // An unclosed explanation never reaches entry.text, so finishEntry also reports it missing.
    if (inText) errors.push_back(textStart + ": explanation not closed by a line \"end\"");
    if (!haveGroup) errors.push_back(label + ": no \"group\" line");
    finishEntry();
}

// Each map keeps the first location seen, so every later duplicate points back to it. English
// names are keyed in lower case, and empty names are skipped.
void DocSourceParser::validate(const DocSourceSet& set, std::vector<std::string>& errors) {
    std::map<int, std::string> groups;
    for (const auto& g : set.groups)
        if (!groups.emplace(g.id, g.where).second)
            errors.push_back(g.where + ": group " + std::to_string(g.id) + " already defined at " + groups[g.id]);
    std::map<int, std::string> ids;
    std::map<std::string, std::string> cns, ens;
    for (const auto& e : set.entries) {
        if (!ids.emplace(e.id, e.where).second)
            errors.push_back(e.where + ": entry id " + std::to_string(e.id) + " already used at " + ids[e.id]);
        if (!e.cn.empty() && !cns.emplace(e.cn, e.where).second)
            errors.push_back(e.where + ": Chinese name \"" + e.cn + "\" already used at " + cns[e.cn]);
        if (!e.en.empty() && !ens.emplace(AsciiCase::lower(e.en), e.where).second)
            errors.push_back(e.where + ": English name \"" + e.en + "\" (ignoring case) already used at " +
                             ens[AsciiCase::lower(e.en)]);
    }
}
