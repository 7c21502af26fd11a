/*
 * Exercises JsonDoc, a JSON document addressed by dotted paths with [n] indexes: parsing, reading
 * as text or number, counting, type codes, building and editing, sharing versus copying, and the
 * nesting bound maxDepth. A parse replaces whatever the document held. A failed parse leaves a
 * null root that every read treats as absent. Chinese names and values are checked to come back
 * unchanged through reads, writes and to_json.
 */
#include "net/JsonDoc.h"

#include <gtest/gtest.h>

TEST(JsonDoc, CodeReadsTheSameAsNumberOrText) {
    JsonDoc doc;
    EXPECT_TRUE(doc.parse(R"({"code":101,"msg":"x"})"));
    // get_text gives the same string whether code was sent as a number or as a string.
    EXPECT_EQ(doc.get_text("code"), "101");
    EXPECT_EQ(doc.get_text("msg"), "x");
    EXPECT_TRUE(doc.parse(R"({"code":"101"})"));
    EXPECT_EQ(doc.get_text("code"), "101");
    // Numbers are printed in their shortest plain form: 1e2 reads as "100", and 12345678901234
    // keeps every digit with no exponent.
    EXPECT_TRUE(doc.parse(R"({"n":1e2,"f":2.5,"neg":-7,"big":12345678901234})"));
    EXPECT_EQ(doc.get_text("n"), "100");
    EXPECT_EQ(doc.get_text("f"), "2.5");
    EXPECT_EQ(doc.get_text("neg"), "-7");
    EXPECT_EQ(doc.get_text("big"), "12345678901234");
}

TEST(JsonDoc, PathsReachMembersAndElements) {
    JsonDoc doc;
    doc.parse(R"({"list":[{"title":"a"},{"title":"b"}],"e":[],"o":{"k":{"deep":[1,[2,3]]}}})");
    // count gives the length of an array and -2 for a missing path. It gives 0 for an empty array
    // and for a plain value such as a string. With no path it counts the root's members, here 3.
    EXPECT_EQ(doc.count("list"), 2);
    EXPECT_EQ(doc.get_text("list[1].title"), "b");
    EXPECT_EQ(doc.get_text("o.k.deep[1][0]"), "2");
    EXPECT_EQ(doc.count("missing"), -2);
    EXPECT_EQ(doc.count("e"), 0);
    EXPECT_EQ(doc.count("list[0].title"), 0);
    EXPECT_EQ(doc.count(), 3);
    // An index past the end, an index after a dot and a non-numeric index all read as "".
    EXPECT_EQ(doc.get_text("list[2].title"), "");
    EXPECT_EQ(doc.get_text("list.[0]"), "");
    EXPECT_EQ(doc.get_text("list[x]"), "");

    JsonDoc empty;
    empty.parse("{}");
    EXPECT_EQ(empty.count(""), 0);
}

TEST(JsonDoc, RootArrayIsIndexedOnlyByFirstGroupOperations) {
    JsonDoc doc;
    doc.parse(R"([{"name":"n0"},{"name":"n1"}])");
    EXPECT_EQ(doc.get_text("[1].name"), "n1");
    // On a root array a leading [n] works for get_text and count; count here is the one member of
    // element 0. type_of and has_member report nothing for the same paths.
    EXPECT_EQ(doc.count("[0]"), 1);
    EXPECT_EQ(doc.type_of("[0]"), JsonDoc::type_null);
    EXPECT_FALSE(doc.has_member("[0].name"));
    // With true, get_element_text returns element 0 itself as compact JSON.
    EXPECT_EQ(doc.get_element_text(0, "", true), R"({"name":"n0"})");
}

TEST(JsonDoc, ElementCutOutAsJsonParsesAgain) {
    JsonDoc doc;
    doc.parse(R"({"data":[{"Id":5,"name":"n"}]})");
    // The second argument true returns the value as JSON rather than as text.
    const std::string element = doc.get_text("data[0]", true);
    EXPECT_EQ(element, R"({"Id":5,"name":"n"})");
    EXPECT_TRUE(doc.parse(element));
    EXPECT_EQ(doc.get_text("Id"), "5");
    EXPECT_EQ(doc.get_text("data[0]", true), "");  // the second parse replaced the first document
}

TEST(JsonDoc, FailedParseLeavesANullRootThatReadsAsNothing) {
    // Even "null", which is valid JSON, is refused, because it gives no usable root.
    for (const std::string text : {"", "null", "<html>500</html>", "{\"code\":"}) {
        JsonDoc doc;
        EXPECT_FALSE(doc.parse(text)) << text;
        EXPECT_EQ(doc.get_text("code"), "") << text;
        EXPECT_EQ(doc.get_text("data[0].name"), "") << text;
        EXPECT_LT(doc.count("data"), 1) << text;
        EXPECT_EQ(doc.type_of("data[0].name"), JsonDoc::type_null) << text;
    }
    JsonDoc gone;
    gone.destroy();
    EXPECT_EQ(gone.get_text("code"), "");
    // After destroy there is no root at all, and count() gives -2, the same as a missing path.
    EXPECT_EQ(gone.count(), -2);
}

TEST(JsonDoc, ChineseTextIsGbkOutsideAndUtf8Inside) {
    JsonDoc doc;
    EXPECT_TRUE(doc.parse("{\"名称\":\"函数\",\"list\":[\"中\"]}"));
    EXPECT_EQ(doc.get_text("名称"), "函数");
    EXPECT_EQ(doc.get_text("list", true), "[\"中\"]");
    EXPECT_EQ(doc.to_json(), "{\"名称\":\"函数\",\"list\":[\"中\"]}");
    doc.set_member("备注", "说明");
    EXPECT_EQ(doc.get_member_json("备注"), "\"说明\"");
}

TEST(JsonDoc, TypeCodesAndMemberNamesInDocumentOrder) {
    JsonDoc doc;
    doc.parse(R"({"z":null,"b":true,"n":1,"o":{},"a":[],"s":"t"})");
    const std::pair<const char*, int> types[] = {{"z", 0}, {"b", 1}, {"n", 2},   {"o", 4},
                                                 {"a", 5}, {"s", 6}, {"none", 0}};
    // Type codes: 0 null, 1 bool, 2 number, 4 object, 5 array, 6 string. A missing path also gives
    // 0.
    for (const auto& [path, code] : types) EXPECT_EQ(doc.type_of(path), code) << path;
    EXPECT_EQ(doc.type_of(), JsonDoc::type_object);
    std::vector<std::string> names;
    // member_names fills the vector in document order and returns how many names it added.
    EXPECT_EQ(doc.member_names(names), 6);
    EXPECT_EQ(names, (std::vector<std::string>{"z", "b", "n", "o", "a", "s"}));
    // has_member is false for a member whose value is null, though "z" exists.
    EXPECT_FALSE(doc.has_member("z"));
    EXPECT_TRUE(doc.has_member("b"));
}

TEST(JsonDoc, BuildingADocument) {
    JsonDoc doc;
    // A new document is an empty object.
    EXPECT_EQ(doc.to_json(), "{}");
    doc.set_member("name", "x");
    // Writes do not create missing parents (see no.such.parent below), so this JSON-flagged empty
    // value is what makes obj an object for the next writes.
    doc.set_member("obj", "", true);
    doc.set_member_json("obj.list", "[1]");
    doc.set_member_number("obj.n", 2.5);
    // With true the "2" is parsed as a number. Appending to the missing path "fresh" creates a new
    // array there.
    doc.append("2", "obj.list", true);
    doc.append("s", "fresh");
    EXPECT_EQ(doc.to_json(), R"({"name":"x","obj":{"list":[1,2],"n":2.5},"fresh":["s"]})");
    EXPECT_DOUBLE_EQ(doc.get_number("obj.n"), 2.5);
    doc.remove_at("obj.list[0]");
    EXPECT_EQ(doc.get_member_json("obj.list"), "[2]");
    doc.set_member("no.such.parent", "x");
    EXPECT_FALSE(doc.has_member("no"));

    // clone shares the value, so a change through shared shows in doc. get_object below makes an
    // independent copy.
    JsonDoc shared = doc.clone();
    shared.set_member("name", "y");
    EXPECT_EQ(doc.get_text("name"), "y");
    JsonDoc copy = doc.get_object("obj");
    copy.set_member("n", "changed");
    EXPECT_EQ(doc.get_text("obj.n"), "2.5");

    // 5 is the array type code, so the root becomes an empty array. set_element(2) past the end
    // pads index 1 with null.
    doc.create(5);
    doc.append("a");
    doc.set_element(2, "c");
    EXPECT_EQ(doc.to_json(), R"(["a",null,"c"])");
    doc.remove_element(0);
    EXPECT_EQ(doc.to_json(), R"([null,"c"])");
    EXPECT_EQ(doc.get_element(1).to_json(), R"("c")");
    // With true, assign replaces the whole root with the parsed text. clear then resets it to
    // "{}".
    doc.assign("{\"k\":1}", true);
    EXPECT_EQ(doc.get_text("k"), "1");
    doc.clear();
    EXPECT_EQ(doc.to_json(), "{}");
}

namespace {
// Wraps inner in depth matching brackets; for example nested(2) is "[[1]]".
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}
}  // namespace

TEST(JsonDoc, HostileNestingIsRefusedAndNeverOverflows) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    // Every bracket counts as one level: maxDepth levels parse and one more fails. Brackets inside
    // a string do not count.
    const Case cases[] = {
        {"100,000 arrays deep", nested(100000), false},
        {"100,000 objects deep",
         [] {
             std::string t;
             for (int i = 0; i < 100000; ++i) t += "{\"a\":";
             return t + "1" + std::string(100000, '}');
         }(),
         false},
        {"unclosed, 1,000,000 deep", std::string(1000000, '['), false},
        {"at the bound", nested(JsonDoc::maxDepth), true},
        {"one past the bound", nested(JsonDoc::maxDepth + 1), false},
        {"brackets inside a string", "{\"code\":\"" + std::string(100000, '[') + "\\\"{{\"}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonDoc doc;
        EXPECT_EQ(doc.parse(c.text), c.parses);
        // Read as text, as the calls do.
        const std::string text = doc.get_text("", true);
        if (c.parses) {
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_EQ(doc.get_text("code"), "");
            EXPECT_EQ(doc.count(), -2);
        }
        // A value-is-JSON write of the same text changes nothing when it nests too deep.
        JsonDoc built;
        built.assign(c.text, true);
        // A JSON-flagged assign of text that nests too deep leaves the document at "{}".
        EXPECT_EQ(built.to_json(), c.parses ? c.text : std::string("{}"));
    }
}

TEST(JsonDoc, WritesThatWouldNestTooDeepAreRefused) {
    JsonDoc doc;
    ASSERT_TRUE(doc.parse("{\"a\":" + nested(JsonDoc::maxDepth - 2) + "}"));
    // Each of these would put one level too many under the root.
    doc.set_member("b", nested(JsonDoc::maxDepth), true);
    doc.append(nested(JsonDoc::maxDepth - 1), "c", true);
    EXPECT_FALSE(doc.has_member("b"));
    EXPECT_FALSE(doc.has_member("c"));
    doc.set_member("b", nested(JsonDoc::maxDepth - 1), true);
    EXPECT_TRUE(doc.has_member("b"));
    // Growing the document by reading it back into itself stops at the bound.
    for (int i = 0; i < 10; ++i) doc.set_member("a", doc.to_json(), true);
    JsonDoc again;
    EXPECT_TRUE(again.parse(doc.to_json()));
}
