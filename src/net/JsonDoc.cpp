/*
 * Holds one JSON document behind a shared handle and reads and writes it by dotted paths,
 * converting the GBK text at the interface to the UTF-8 that nlohmann's ordered_json keeps in
 * insertion order. Every path goes through parsePath into Steps; reads follow them with walk via
 * lookup, while writes find their target with slot, which creates only the last member or element.
 * The nesting bound is kept in two places: nestsWithin scans text before any parse, and fitsAt
 * checks a value's depth against its place before a write. Copies between documents pass through
 * compact text and a fresh parse.
 */
#include "net/JsonDoc.h"

#include "platform/TextCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

using Json = nlohmann::ordered_json;

struct JsonDoc::Document {
    Json root = Json::object();
};

namespace {

// Chooses the path rules: firstGroup lets a leading '[' index a root array, member does not.
enum class Joining { firstGroup, member };

// True when the arrays and objects of the JSON text nest at most `limit`
// deep. Brackets inside strings do not count. One pass, no recursion: it
// runs before the parser so that nothing ever holds a deeper document.
bool nestsWithin(std::string_view utf8, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (inString) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 1, '[[1]]' fails at the second '['.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Parses UTF-8 JSON text within the nesting bound; a discarded value when the
// text is invalid or nests too deep.
Json parseBounded(const std::string& utf8) {
    if (!nestsWithin(utf8, JsonDoc::maxDepth)) return Json(Json::value_t::discarded);
    // With exceptions off, invalid text yields a discarded value instead of throwing.
    return Json::parse(utf8, nullptr, false);
}

// Levels of arrays and objects in `value` (0 for a scalar). Values here are
// bounded already, so the recursion is too.
int depthOf(const Json& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    // '[[1]]' gives 2: 1 for the inner array plus 1 for the outer.
    for (const Json& child : value) deepest = std::max(deepest, depthOf(child));
    return deepest + 1;
}

struct Step {
    bool isIndex = false;
    std::string name;  // UTF-8
    std::size_t index = 0;
};

// Splits a path into steps. `emptyIsRoot` lets an empty path address the root;
// member joining refuses a path that begins with "[".
std::optional<std::vector<Step>> parsePath(const std::string& gbkPath, Joining joining, bool emptyIsRoot) {
    std::vector<Step> steps;
    if (gbkPath.empty()) {
        if (emptyIsRoot) return steps;
        return std::nullopt;
    }
    if (gbkPath[0] == '[' && joining == Joining::member) return std::nullopt;
    // UTF-8 never hides "." or "[" inside a multi-byte character; GBK can.
    const std::string path = gbk_to_utf8(gbkPath);
    std::size_t i = 0;
    bool first = true;
    while (i <= path.size()) {
        std::size_t nameEnd = path.find_first_of(".[]", i);
        if (nameEnd == std::string::npos) nameEnd = path.size();
        std::string name = path.substr(i, nameEnd - i);
        // An empty name is allowed only first and right before '[', as in '[0].name'; 'a..b' and
        // '.a' fail here.
        if (name.empty() && !(first && nameEnd < path.size() && path[nameEnd] == '[')) return std::nullopt;
        if (!name.empty()) steps.push_back({false, name, 0});
        i = nameEnd;
        while (i < path.size() && path[i] == '[') {
            std::size_t close = path.find(']', i);
            // 'a[]' fails here, as does a '[' without a matching ']'.
            if (close == std::string::npos || close == i + 1) return std::nullopt;
            std::size_t index = 0;
            for (std::size_t k = i + 1; k < close; ++k) {
                // Checking before the multiplication keeps the index near 10^9 at most; any
                // non-digit, as in 'a[x]', fails.
                if (path[k] < '0' || path[k] > '9' || index > 100000000) return std::nullopt;
                index = index * 10 + static_cast<std::size_t>(path[k] - '0');
            }
            steps.push_back({true, std::string(), index});
            i = close + 1;
        }
        first = false;
        if (i == path.size()) break;
        // After a name and its indices only '.' may follow, so 'a[1]b' fails; a trailing '.' fails
        // just below.
        if (path[i] != '.') return std::nullopt;
        ++i;
        if (i == path.size()) return std::nullopt;
    }
    // 'list[3].title' gives three steps: name list, index 3, name title.
    return steps;
}

const Json* walk(const Json* at, const Step& step) {
    // A missing parent passes null on, so lookup can walk every step without an early exit.
    if (!at) return nullptr;
    if (step.isIndex) return (at->is_array() && step.index < at->size()) ? &(*at)[step.index] : nullptr;
    if (!at->is_object()) return nullptr;
    auto it = at->find(step.name);
    return it == at->end() ? nullptr : &*it;
}

// The slot a write goes to: an existing or new member of an object, or an
// element of an array (grown with nulls when needed). Null when the parent is
// missing or of the wrong kind.
Json* slot(Json& root, const std::vector<Step>& steps) {
    if (steps.empty()) return &root;
    Json* at = &root;
    for (std::size_t s = 0; s + 1 < steps.size(); ++s) {
        // All steps but the last must already exist; missing parents are not created.
        at = const_cast<Json*>(walk(at, steps[s]));
        if (!at) return nullptr;
    }
    const Step& last = steps.back();
    if (last.isIndex) {
        if (!at->is_array()) return nullptr;
        while (at->size() <= last.index) at->push_back(nullptr);
        return &(*at)[last.index];
    }
    if (!at->is_object()) return nullptr;
    // operator[] adds the member as null when it is absent, so the write creates it.
    return &(*at)[last.name];
}

std::string dumpCompact(const Json& value) {
    // Invalid UTF-8 in strings is replaced rather than thrown on, and non-ASCII is left unescaped
    // for the conversion to GBK.
    return utf8_to_gbk(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string numberText(const Json& value) {
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    if (value.is_number_unsigned()) return std::to_string(value.get<unsigned long long>());
    double d = value.get<double>();
    // Whole doubles under 10^15 print without a fraction: 101.0 gives '101', while 1.5 goes
    // through the JSON dump as '1.5'.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", d);
        return buffer;
    }
    return dumpCompact(value);
}

std::string asText(const Json* value, bool asJson) {
    if (!value) return std::string();
    // As JSON a null value is the text 'null'; only a missing value gives empty.
    if (asJson) return dumpCompact(*value);
    if (value->is_null()) return std::string();
    if (value->is_number()) return numberText(*value);
    if (value->is_string()) return utf8_to_gbk(value->get_ref<const std::string&>());
    return dumpCompact(*value);
}

// The value a text stands for: a JSON string, or with `isJson` the parsed
// text (empty counts as "{}"); nullopt for invalid JSON.
std::optional<Json> valueOf(const std::string& gbkText, bool isJson) {
    // Plain text becomes a JSON string, so '12' is stored as a string, not a number.
    if (!isJson) return Json(gbk_to_utf8(gbkText));
    Json parsed = parseBounded(gbkText.empty() ? std::string("{}") : gbk_to_utf8(gbkText));
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// The value at a path; null for a missing document, a bad path or nothing there.
const Json* lookup(const Json* root, const std::string& path, Joining joining, bool emptyIsRoot) {
    auto steps = parsePath(path, joining, emptyIsRoot);
    if (!root || !steps) return nullptr;
    const Json* at = root;
    for (const auto& step : *steps) at = walk(at, step);
    return at;
}

// True when `value` placed `levels` levels below the root stays within the
// nesting bound.
bool fitsAt(std::size_t levels, const Json& value) {
    // Steps count as levels: a value of depth 2 written under 'a.b' counts 4 against maxDepth.
    return levels + static_cast<std::size_t>(depthOf(value)) <= static_cast<std::size_t>(JsonDoc::maxDepth);
}

// Writes `value` to the slot at the path; nothing when there is no such slot
// or the document would nest too deep.
void store(Json* root, const std::string& path, bool emptyIsRoot, std::optional<Json> value) {
    auto steps = parsePath(path, Joining::member, emptyIsRoot);
    // A value that was invalid JSON arrives as nullopt and changes nothing.
    if (!root || !steps || !value || !fitsAt(steps->size(), *value)) return;
    if (Json* target = slot(*root, *steps)) *target = std::move(*value);
}

Json* rootOf(const std::shared_ptr<JsonDoc::Document>& doc) { return doc ? &doc->root : nullptr; }

const Json* element(const Json* array, int index) {
    if (!array || !array->is_array() || index < 0 || static_cast<std::size_t>(index) >= array->size()) return nullptr;
    return &(*array)[static_cast<std::size_t>(index)];
}

JsonDoc documentFrom(const Json* value) {
    JsonDoc doc;
    // A present value is copied by dumping it and parsing the text back, so the copy shares
    // nothing with this document.
    doc.parse(value ? dumpCompact(*value) : std::string());
    return doc;
}

}  // namespace

JsonDoc::JsonDoc() : doc_(std::make_shared<Document>()) {}
JsonDoc::~JsonDoc() = default;
JsonDoc::JsonDoc(JsonDoc&&) noexcept = default;
JsonDoc& JsonDoc::operator=(JsonDoc&&) noexcept = default;

void JsonDoc::destroy() { doc_.reset(); }

JsonDoc JsonDoc::clone() const {
    JsonDoc other;
    // Both handles point to one Document, so a write through either shows in both.
    other.doc_ = doc_;
    return other;
}

void JsonDoc::reset() { doc_ = std::make_shared<Document>(); }

bool JsonDoc::parse(const std::string& text) {
    // A fresh Document comes first, so a failed parse leaves this handle on a null root and other
    // handles untouched; the text 'null' also returns false.
    doc_ = std::make_shared<Document>();
    Json parsed = parseBounded(gbk_to_utf8(text));
    doc_->root = parsed.is_discarded() ? Json(nullptr) : std::move(parsed);
    return !doc_->root.is_null();
}

std::string JsonDoc::to_json() const { return doc_ ? dumpCompact(doc_->root) : std::string(); }

void JsonDoc::set_member(const std::string& path, const std::string& value, bool value_is_json) {
    // set_member passes emptyIsRoot false, so an empty path writes nothing.
    store(rootOf(doc_), path, false, valueOf(value, value_is_json));
}

void JsonDoc::set_member_json(const std::string& path, const std::string& json) { set_member(path, json, true); }

void JsonDoc::set_member_number(const std::string& path, double number) {
    store(rootOf(doc_), path, false, Json(number));
}

double JsonDoc::get_number(const std::string& path) const {
    const Json* value = lookup(rootOf(doc_), path, Joining::member, false);
    // Booleans do not count as numbers here and give 0.
    return (value && value->is_number()) ? value->get<double>() : 0.0;
}

std::string JsonDoc::get_member_json(const std::string& path) const {
    return asText(lookup(rootOf(doc_), path, Joining::member, false), true);
}

std::string JsonDoc::get_text(const std::string& path, bool as_json) const {
    return asText(lookup(rootOf(doc_), path, Joining::firstGroup, true), as_json);
}

JsonDoc JsonDoc::get_object(const std::string& path) const {
    return documentFrom(lookup(rootOf(doc_), path, Joining::firstGroup, true));
}

int JsonDoc::count(const std::string& path) const {
    const Json* value = lookup(rootOf(doc_), path, Joining::firstGroup, true);
    if (!value || value->is_null()) return -2;
    if (value->is_object() || value->is_array()) return static_cast<int>(value->size());
    return 0;
}

void JsonDoc::append(const std::string& value, const std::string& path, bool value_is_json) {
    auto steps = parsePath(path, Joining::member, true);
    auto parsed = valueOf(value, value_is_json);
    if (!doc_ || !steps || !parsed) return;
    // One level more than the steps, because the value lands inside the array at the slot.
    if (!fitsAt(steps->size() + 1, *parsed)) return;
    Json* target = slot(doc_->root, *steps);
    if (!target) return;
    // Any non-array value there, an object included, is replaced by an empty array first; an empty
    // path turns the root itself into an array.
    if (!target->is_array()) *target = Json::array();
    target->push_back(std::move(*parsed));
}

JsonDoc JsonDoc::get_element(int index, const std::string& path) const {
    return documentFrom(element(lookup(rootOf(doc_), path, Joining::member, true), index));
}

std::string JsonDoc::get_element_text(int index, const std::string& path, bool as_json) const {
    return asText(element(lookup(rootOf(doc_), path, Joining::member, true), index), as_json);
}

void JsonDoc::set_element(int index, const std::string& value, bool value_is_json) {
    // Only a root array can be written; growth pads with nulls as in slot.
    if (!doc_ || !doc_->root.is_array() || index < 0) return;
    auto parsed = valueOf(value, value_is_json);
    if (!parsed || !fitsAt(1, *parsed)) return;
    Json& root = doc_->root;
    while (root.size() <= static_cast<std::size_t>(index)) root.push_back(nullptr);
    root[static_cast<std::size_t>(index)] = std::move(*parsed);
}

void JsonDoc::remove_element(int index) {
    // element rejects negative and out-of-range indices before the erase.
    if (!doc_ || !doc_->root.is_array() || !element(&doc_->root, index)) return;
    doc_->root.erase(static_cast<std::size_t>(index));
}

void JsonDoc::remove_at(const std::string& path) {
    auto steps = parsePath(path, Joining::member, false);
    // Only a path ending in an index removes anything: 'list[2]' erases element 2 of list and
    // shifts the rest down.
    if (!doc_ || !steps || steps->empty() || !steps->back().isIndex) return;
    const std::size_t index = steps->back().index;
    steps->pop_back();
    Json* array = steps->empty() ? nullptr : slot(doc_->root, *steps);
    if (array && array->is_array() && index < array->size()) array->erase(index);
}

void JsonDoc::create(int kind) {
    if (!doc_) doc_ = std::make_shared<Document>();
    // Other kinds change nothing on an existing document; a destroyed handle still gets a new one
    // with an empty object root.
    if (kind == 0 || kind == 4) doc_->root = Json::object();
    if (kind == 5) doc_->root = Json::array();
}

void JsonDoc::assign(const std::string& value, bool value_is_json) {
    auto parsed = valueOf(value, value_is_json);
    if (!parsed) return;
    if (!doc_) doc_ = std::make_shared<Document>();
    // The root may become any value, a string included; invalid JSON leaves the old document.
    doc_->root = std::move(*parsed);
}

bool JsonDoc::has_member(const std::string& path) const {
    const Json* value = lookup(rootOf(doc_), path, Joining::member, false);
    // A member explicitly set to null counts as absent.
    return value && !value->is_null();
}

int JsonDoc::member_names(std::vector<std::string>& names, const std::string& path) const {
    names.clear();
    const Json* value = lookup(rootOf(doc_), path, Joining::firstGroup, true);
    // ordered_json keeps insertion order, so names come out in document order.
    if (value && value->is_object())
        for (auto it = value->begin(); it != value->end(); ++it) names.push_back(utf8_to_gbk(it.key()));
    if (value && value->is_array())
        for (std::size_t i = 0; i < value->size(); ++i) names.push_back(std::to_string(i));
    return static_cast<int>(names.size());
}

int JsonDoc::type_of(const std::string& path) const {
    const Json* value = lookup(rootOf(doc_), path, Joining::member, true);
    if (!value || value->is_null()) return type_null;
    if (value->is_boolean()) return type_boolean;
    if (value->is_number()) return type_number;
    if (value->is_object()) return type_object;
    if (value->is_array()) return type_array;
    if (value->is_string()) return type_string;
    return type_other;
}

void JsonDoc::clear() {
    if (!doc_) doc_ = std::make_shared<Document>();
    // Unlike reset, the handle keeps its document, so clones see the cleared root.
    doc_->root = Json::object();
}
