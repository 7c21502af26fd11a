#pragma once
// One parsed JSON document with path access, the way every answer of the web
// service is read.
//
// Paths: member names separated by ".", each optionally followed by "[n]"
// (0-based) — 'code', 'list[3].title', 'data[0]'. Operations of the "first
// group" (get_text, get_object, count, member_names) also take a path that
// begins with "[" to index a root array ('[0].name'); the others take member
// paths only, and a path beginning with "[" addresses nothing there. An empty
// path addresses the root where a comment says so.
//
// Nothing here reports an error or throws: invalid JSON makes parse() return
// false and leaves a null root; reading through a null root or a missing
// member gives empty texts, count() -2 and type_of() 0. All text crossing the
// interface is GBK; the document holds UTF-8.
//
// Nesting is bounded: a text that nests arrays and objects deeper than
// maxDepth does not parse (parse() gives false, a value-is-JSON write changes
// nothing), and a write that would make the document deeper is refused. So a
// hostile answer nested 100,000 deep neither parses nor overflows the stack
// when a document is read as text, copied or released.
//
// A JsonDoc is a handle: clone() gives a second handle on the same document;
// parse(), reset() and destroy() detach this handle from it. Not thread-safe;
// use one document per thread.
#include <memory>
#include <string>
#include <vector>

class JsonDoc {
public:
    // Type codes of type_of().
    enum Type {
        type_null = 0,
        type_boolean = 1,
        type_number = 2,
        type_object = 4,
        type_array = 5,
        type_string = 6,
        type_other = -1
    };

    // Deeper than any answer of the web service by far.
    static constexpr int maxDepth = 256;

    JsonDoc();  // root: an empty object
    ~JsonDoc();
    JsonDoc(JsonDoc&&) noexcept;
    JsonDoc& operator=(JsonDoc&&) noexcept;
    JsonDoc(const JsonDoc&) = delete;
    JsonDoc& operator=(const JsonDoc&) = delete;

    void destroy();                       // no document at all afterwards
    JsonDoc clone() const;                // shares the document
    void reset();                         // fresh document, root an empty object
    bool parse(const std::string& text);  // true when a non-null root was obtained
    std::string to_json() const;          // compact JSON of the root

    void set_member(const std::string& path, const std::string& value, bool value_is_json = false);
    void set_member_json(const std::string& path, const std::string& json);
    void set_member_number(const std::string& path, double number);
    double get_number(const std::string& path) const;  // 0 when not a number
    std::string get_member_json(const std::string& path) const;

    // The value as text: numbers in decimal (integral values without fraction:
    // 101 gives "101"), strings as they are, nothing or null as "". With
    // as_json the compact JSON text of the value. Empty path: the root.
    std::string get_text(const std::string& path, bool as_json = false) const;
    JsonDoc get_object(const std::string& path) const;  // a copy of the value
    // Members of an object, elements of an array, 0 for other values, -2 for
    // nothing or null. Empty path: the root.
    int count(const std::string& path = std::string()) const;

    // Makes the value at the path (empty: the root) an array when it is not
    // one, then appends the value.
    void append(const std::string& value, const std::string& path = std::string(), bool value_is_json = false);
    JsonDoc get_element(int index, const std::string& path = std::string()) const;
    std::string get_element_text(int index, const std::string& path = std::string(), bool as_json = false) const;
    void set_element(int index, const std::string& value, bool value_is_json = false);  // root array
    void remove_element(int index);                                                     // root array
    void remove_at(const std::string& path);  // 'name[n]': element n of the array at 'name'

    void create(int kind);  // 0 or 4: empty object; 5: empty array; else nothing
    void assign(const std::string& value, bool value_is_json = false);
    bool has_member(const std::string& path) const;  // neither missing nor null
    // Member names of the object at the path (indices for an array), in
    // document order; returns their number. Empty path: the root.
    int member_names(std::vector<std::string>& names, const std::string& path = std::string()) const;
    int type_of(const std::string& path = std::string()) const;  // Type code; empty path: the root
    void clear();                                                // root becomes an empty object

    struct Document;  // opaque: the shared document

private:
    std::shared_ptr<Document> doc_;
};
