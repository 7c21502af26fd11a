// libFuzzer: JsonDoc on hostile answers. The input is parsed the way every
// answer is, then read the way the calls read it (codes, messages, counts,
// elements cut out as JSON and parsed again), and written back into a
// document. Nothing may crash, leak or recurse without bound. When the input
// starts with "!", its next two bytes give a nesting depth up to 65,535 and
// the rest is wrapped that deep in arrays and objects, past what the fuzzer's
// own inputs reach.
#include "net/JsonDoc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string deep(const uint8_t* data, size_t size) {
    const size_t depth = size >= 3 ? (size_t(data[1]) << 8 | data[2]) : 0;
    const std::string inner = size > 3 ? std::string(reinterpret_cast<const char*>(data + 3), size - 3) : "1";
    std::string text;
    text.reserve(depth * 6 + inner.size());
    for (size_t i = 0; i < depth; ++i) text += i % 2 ? "{\"a\":" : "[";
    text += inner;
    for (size_t i = depth; i-- > 0;) text += i % 2 ? "}" : "]";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text =
        size > 0 && data[0] == '!' ? deep(data, size) : std::string(reinterpret_cast<const char*>(data), size);
    JsonDoc doc;
    doc.parse(text);
    doc.get_text("code");
    doc.get_text("msg");
    doc.get_text("", true);
    doc.to_json();
    const int n = doc.count("data");
    for (int i = 0; i < n && i < 8; ++i) {
        const std::string element = doc.get_text("data[" + std::to_string(i) + "]", true);
        JsonDoc one;
        one.parse(element);
        one.get_text("name");
        one.count();
    }
    std::vector<std::string> names;
    doc.member_names(names);
    doc.type_of("a.b[0]");
    JsonDoc copy = doc.get_object("[0]");
    copy.to_json();

    JsonDoc built;
    built.set_member("answer", text, true);
    built.append(text, "list", true);
    built.assign(built.to_json(), true);
    built.get_text("answer", true);
    return 0;
}
