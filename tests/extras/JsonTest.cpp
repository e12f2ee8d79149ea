/*
 * Holds parseJson to strict JSON. Good text has to yield a JsonValue tree whose getters take a
 * fallback, and bad text has to yield an empty optional plus a message that names the line. The
 * later tests push on size and damage: nesting at and past kJsonMaxDepth, and one small document
 * cut short or altered byte by byte.
 */
#include <gtest/gtest.h>

#include <string>  // Required for: std::string

#include "engine/extras/Json.h"

using namespace engine;

namespace {

TEST(JsonTest, ReadsEveryKindOfValue) {
    std::optional<JsonValue> root = parseJson(R"( {
        "name": "lothia", "bones": [ {"x": -1.5e2, "on": true}, null, false ],
        "text": "tab\tquote\" slash\/ \u00e9 \ud83d\ude00", "zero": 0, "neg": -0.25 } )");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->get("name").asString(""), "lothia");
    EXPECT_DOUBLE_EQ(root->get("bones").at(0).get("x").asDouble(0), -150);
    EXPECT_TRUE(root->get("bones").at(0).get("on").asBool(false));
    EXPECT_TRUE(root->get("bones").at(1).isNull());
    EXPECT_FALSE(root->get("bones").at(2).asBool(true));
    EXPECT_EQ(root->get("bones").items().size(), 3u);
    EXPECT_EQ(root->get("text").asString(""), "tab\tquote\" slash/ \xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_DOUBLE_EQ(root->get("neg").asDouble(1), -0.25);
    // Missing parts and wrong types give the fallback, never a crash.
    EXPECT_FLOAT_EQ(root->get("nothing").at(4).get("x").asFloat(7), 7);
    EXPECT_EQ(root->get("zero").asString("dflt"), "dflt");
    EXPECT_FALSE(root->has("nothing"));
}

TEST(JsonTest, RefusesWhatStrictJsonForbids) {
    const char* bad[] = {
        "",
        "   ",
        "{\"a\": 1,}",  // trailing comma
        "[1, 2,]",
        "{\"a\": 1} // note",  // comment
        "/* x */ 1",
        "01",  // leading zero
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "1e999",  // out of range
        "NaN",
        "\"\\ud800\"",  // lone high surrogate
        "\"\\udc00\"",  // lone low surrogate
        "\"\\ud800\\u0041\"",
        "\"\\x41\"",  // unknown escape
        "\"\\u12g4\"",
        "\"a\nb\"",  // raw control character
        "\"open",
        "{\"a\" 1}",
        "{a: 1}",
        "{\"a\": 1, \"a\": 2}",  // duplicate key
        "[1] [2]",               // text after the value
        "tru",
        "nul",
        "[",
        "{",
        "{\"a\":",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Starts empty for each text, so the check on "line " cannot pass on a message left by the
        // text before.
        std::string error;
        EXPECT_FALSE(parseJson(text, &error));
        EXPECT_NE(error.find("line "), std::string::npos);
    }
}

TEST(JsonTest, ErrorSaysWhere) {
    std::string error;
    EXPECT_FALSE(parseJson("{\n  \"a\": 1\n  \"b\": 2\n}", &error));
    // The missing comma is noticed only at the next key. Its quote stands after two spaces, hence
    // column 3, with lines and columns counted from 1.
    EXPECT_EQ(error, "line 3, column 3: expected ',' or '}'");
}

TEST(JsonTest, NestingIsLimited) {
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') +
               std::string(static_cast<size_t>(depth), ']');
    };
    // The limit itself is still allowed; one level more is refused.
    EXPECT_TRUE(parseJson(nested(kJsonMaxDepth)));
    EXPECT_FALSE(parseJson(nested(kJsonMaxDepth + 1)));
    // Far too deep for any stack: refused, not crashed.
    EXPECT_FALSE(parseJson(std::string(1000000, '[')));
    EXPECT_FALSE(parseJson(std::string(100000, '{')));
}

TEST(JsonTest, EveryCutOfAValidDocumentIsRefusedWithoutCrashing) {
    const std::string doc =
        R"({"bones":[{"name":"root","x":1.5},{"name":"arm","parent":"root"}],"s":"\u00e9\n"})";
    ASSERT_TRUE(parseJson(doc));
    // The outer brace closes with the last byte, so every shorter prefix, the empty one included,
    // is incomplete.
    for (size_t length = 0; length < doc.size(); ++length) {
        EXPECT_FALSE(parseJson(doc.substr(0, length))) << length;
    }
    // Every single byte replaced by a few troublesome ones: no crash, whatever the verdict.
    for (size_t i = 0; i < doc.size(); ++i) {
        for (char c : {'\0', '"', '\\', '{', ']', '\xff'}) {
            std::string changed = doc;
            changed[i] = c;
            // The result is dropped because some changes leave valid JSON, such as a '{' in place
            // of a letter inside a name.
            parseJson(changed);
        }
    }
}

}  // namespace
