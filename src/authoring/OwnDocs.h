#pragma once
// The user's own documentation groups and entries as the service lists them
// (getMygroup, getMydocs), and the checks of the documentation editor and
// the entry window, Qt-free. Texts are GBK.
#include <string>
#include <vector>

class JsonDoc;

struct OwnGroup {
    int id = 0;
    std::string name;
    bool published = false;  // "is_only" is "1"
};

struct OwnEntry {
    int id = 0;
    int group = 0;  // "type": the id of its group
    std::string cn;
};

class OwnDocs {
public:
    static std::vector<OwnGroup> groups(const JsonDoc& answer);
    static std::vector<OwnEntry> entries(const JsonDoc& answer);
    // An id the service sent as text or number; 0 when it is none.
    static int id_of(const std::string& text);

    // A group node's text: "已发布 " or "未发布 " followed by its name.
    static std::string group_text(const std::string& name, bool published);
    // The text after publishing: "未发布" replaced by "已发布".
    static std::string published_text(const std::string& text);

    // What refuses publishing the selected node; empty when it may go.
    static std::string publish_refusal(bool selected, bool is_group, const std::string& text);

    // What refuses an entry locally; empty when it may be sent.
    // `highlight_type` is 0 to 2, or -1 when none is chosen.
    static std::string entry_refusal(const std::string& cn, const std::string& en, const std::string& content,
                                     int highlight_type);
    static bool is_cpp_identifier(const std::string& text);
};
