/*
 * Checks the property list reader and writer against Python's plistlib, against each other and
 * against hand-written XML. The shared sample tree exists twice, as Python source in kPythonTree
 * and as values in expectedTree(), so a change to one needs the same change to the other. The two
 * exchange tests pass a file in a temporary folder between the sides and are skipped when python3
 * with plistlib cannot be run. The remaining tests pin the exact output, the treatment of nulls
 * and unusual forms, and the refusal of malformed, too deeply nested or cut off text, which comes
 * back as an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>    // Required for: std::isinf, std::isnan
#include <cstdlib>  // Required for: std::system
#include <limits>   // Required for: std::numeric_limits
#include <string>   // Required for: std::string

#include "engine/core/PropertyList.h"
#include "tests/support/TempDir.h"

namespace {

using engine::parsePropertyList;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::writePropertyList;

// Builds the same tree in Python, for both directions of the exchange. Only double quotes, so
// that the program fits in one single-quoted shell word. Python's bytes and dates go under
// "special", which our side reads as text.
const char* kPythonTree = R"PY(
import datetime, math, plistlib, sys
def tree():
    return {
        "text": {
            "accents": "caña àéîõü Ñ 日本 🔥",
            "entities": "<a & b> \"q\" \x27x\x27 &amp; ]]>",
            "empty": "",
            "spaces": "   ",
            "lines": "one\ntwo\n\tthree ",
            "k&<>": "key with entities",
        },
        "integers": [0, -1, 42, -123456789, 2**31, -2**31 - 1, 2**62, 2**63 - 1, -2**63],
        "reals": [0.1, -2.5, 1.0, 1e300, -1e-300, 5e-324, 123456.789],
        "booleans": {"yes": True, "no": False},
        "nested": [{"a": [1, [2, [3, {"deep": "end"}]]]}, [], {}],
        "emptyDict": {},
        "emptyArray": [],
    }
)PY";

// The C++ twin of tree() in kPythonTree; the \x27 there is the single quote written plainly here.
Value expectedTree() {
    ValueMap text{
        {"accents", Value("caña àéîõü Ñ 日本 🔥")},
        {"entities", Value("<a & b> \"q\" 'x' &amp; ]]>")},
        {"empty", Value("")},
        {"spaces", Value("   ")},
        {"lines", Value("one\ntwo\n\tthree ")},
        {"k&<>", Value("key with entities")},
    };
    // 2147483648 is 2^31 and -2147483649 is -2^31 - 1, each one step outside 32 bits;
    // 4611686018427387904 is 2^62. The last two are the ends of the 64-bit range, and the lowest
    // has no direct literal in C++, as the minus sign is applied to a number already too large.
    ValueVector integers{Value(0),
                         Value(-1),
                         Value(42),
                         Value(-123456789),
                         Value(2147483648LL),
                         Value(-2147483649LL),
                         Value(4611686018427387904LL),
                         Value(std::numeric_limits<long long>::max()),
                         Value(std::numeric_limits<long long>::min())};
    // 1.0 has to stay a real although it is whole, and 5e-324 is the smallest double above zero.
    ValueVector reals{Value(0.1),     Value(-2.5),   Value(1.0),       Value(1e300),
                      Value(-1e-300), Value(5e-324), Value(123456.789)};
    // Built from the inside out, as each value must exist before the list that holds it. The
    // result is {"a": [1, [2, [3, {"deep": "end"}]]]}, followed by an empty array and an empty
    // map.
    ValueMap nestedDeep{{"deep", Value("end")}};
    ValueVector level3{Value(3), Value(nestedDeep)};
    ValueVector level2{Value(2), Value(level3)};
    ValueVector level1{Value(1), Value(level2)};
    ValueVector nested{Value(ValueMap{{"a", Value(level1)}}), Value(ValueVector{}),
                       Value(ValueMap{})};
    return Value(ValueMap{
        {"text", Value(text)},
        {"integers", Value(integers)},
        {"reals", Value(reals)},
        {"booleans", Value(ValueMap{{"yes", Value(true)}, {"no", Value(false)}})},
        {"nested", Value(nested)},
        {"emptyDict", Value(ValueMap{})},
        {"emptyArray", Value(ValueVector{})},
    });
}

// Runs a Python program given as one -c argument; false when Python is not there.
int runPython(const std::string& program, const std::string& argument) {
    // Both strings sit between single quotes in the shell command, so neither may contain one. The
    // argument reaches the program as sys.argv[1], and error output joins the normal output, so a
    // Python traceback shows in the test log.
    std::string command = "python3 -c '" + program + "' '" + argument + "' 2>&1";
    // The result is the status from std::system: 0 when the program ran and exited with 0,
    // something else when it failed or could not start.
    return std::system(command.c_str());
}

bool hasPython() {
    // Importing the module tests for both the interpreter and plistlib, and the output is thrown
    // away.
    return std::system("python3 -c 'import plistlib' >/dev/null 2>&1") == 0;
}

TEST(PropertyListTest, ReadsWhatPythonWrites) {
    if (!hasPython()) {
        GTEST_SKIP() << "python3 with plistlib is not installed";
    }
    test::TempDir dir;
    std::string file = dir.path() + "/python.plist";
    // Appended to the definition of tree(), so this part only adds "special" and writes the file.
    // The 21 bytes repeated three times make 63, which is 84 characters of Base64, enough for
    // Python to break it over lines.
    std::string program = std::string(kPythonTree) + R"PY(
data = tree()
data["special"] = {"bytes": b"\x00\x01hello, binary world" * 3,
                   "date": datetime.datetime(2024, 1, 2, 3, 4, 5)}
with open(sys.argv[1], "wb") as out:
    plistlib.dump(data, out)
)PY";
    // Without a written file there is nothing to read, so the test stops here.
    ASSERT_EQ(runPython(program, file), 0);

    std::optional<Value> root = parsePropertyList(test::readFile(file));
    ASSERT_TRUE(root.has_value());
    // A copy, which can lose its "special" entry later without touching the parsed root.
    ValueMap map = root->asValueMap();
    ASSERT_EQ(map.count("special"), 1u);
    ValueMap special = map["special"].asValueMap();
    EXPECT_EQ(special["date"], Value("2024-01-02T03:04:05Z"));
    // Base64 of the bytes, without the line breaks Python wraps it in.
    EXPECT_EQ(special["bytes"],
              Value("AAFoZWxsbywgYmluYXJ5IHdvcmxkAAFoZWxsbywgYmluYXJ5IHdvcmxkAAFoZWxsbywgYmluYXJ5"
                    "IHdvcmxk"));
    // expectedTree() has no such entry, so it must go before the trees are compared.
    map.erase("special");

    // Entry by entry first, so a failure names the value that differs.
    const ValueMap expected = expectedTree().asValueMap();
    for (const auto& [key, value] : expected) {
        ASSERT_EQ(map.count(key), 1u) << key;
        if (value.getType() == Value::Type::Map) {
            for (const auto& [innerKey, innerValue] : value.asValueMap()) {
                EXPECT_EQ(map[key].asValueMap().count(innerKey), 1u) << key << "/" << innerKey;
                EXPECT_EQ(map[key].asValueMap()[innerKey], innerValue) << key << "/" << innerKey;
            }
        } else if (value.getType() == Value::Type::Vector) {
            // The sizes must agree before the loop below indexes both lists; a shorter one would
            // be read past its end.
            ASSERT_EQ(map[key].asValueVector().size(), value.asValueVector().size()) << key;
            for (size_t i = 0; i < value.asValueVector().size(); ++i) {
                EXPECT_EQ(map[key].asValueVector()[i], value.asValueVector()[i])
                    << key << "[" << i << "] = " << map[key].asValueVector()[i].asString();
            }
        }
    }
    // The loop walks the expected keys only, so this comparison is what catches extra entries in
    // the parsed tree.
    EXPECT_EQ(Value(map), Value(expected));
}

TEST(PropertyListTest, PythonReadsWhatWeWrite) {
    if (!hasPython()) {
        GTEST_SKIP() << "python3 with plistlib is not installed";
    }
    test::TempDir dir;
    std::string file = dir.write("ours.plist", writePropertyList(expectedTree()));
    // Python does the comparing and reports through its exit code: 1 when the trees differ, 2 when
    // a number changed its type. The type check is needed because 1.0 == 1 holds in Python, so a
    // real written as an integer would pass the first test.
    std::string program = std::string(kPythonTree) + R"PY(
with open(sys.argv[1], "rb") as source:
    read = plistlib.load(source)
if read != tree():
    print("differs:", read)
    sys.exit(1)
if type(read["reals"][2]) is not float or type(read["integers"][0]) is not int:
    sys.exit(2)
)PY";
    EXPECT_EQ(runPython(program, file), 0);
}

TEST(PropertyListTest, RoundTripKeepsEveryValueAndType) {
    Value tree = expectedTree();
    // A reference, not a copy: the entry added below becomes part of the tree itself.
    ValueMap& map = tree.asValueMap();
    map["special"] = Value(ValueVector{
        Value(std::numeric_limits<double>::infinity()),
        Value(-std::numeric_limits<double>::infinity()),
        Value(0.1f),
        Value(-0.0),
        // Bytes that XML text loses unless they are written as references.
        Value("carriage\rreturn\r\nand\x01\x1f controls"),
        Value("\xff\xfe not UTF-8"),
    });
    std::string xml = writePropertyList(tree);
    std::optional<Value> back = parsePropertyList(xml);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, tree) << xml;
    // A second round gives the same text: nothing drifts.
    EXPECT_EQ(writePropertyList(*back), xml);

    // NaN is not equal even to itself, so it cannot join the tree compared above and is checked
    // with isnan instead.
    std::optional<Value> nan = parsePropertyList(writePropertyList(Value(std::nan(""))));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan->asDouble()));
}

TEST(PropertyListTest, WritesTheXmlHeaderAndOneElementPerLine) {
    std::string xml = writePropertyList(Value(ValueMap{{"a", Value(1)}, {"b", Value(true)}}));
    // Pins the text byte for byte: the root element is not indented inside plist, each entry of
    // the dict is one tab in, and the file ends with a line break.
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>a</key>\n"
              "\t<integer>1</integer>\n"
              "\t<key>b</key>\n"
              "\t<true/>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(PropertyListTest, NullsAreLeftOutAndNulBytesDropped) {
    // The length 3 is needed for "a\0b", since a string made from the bare literal would end at
    // the NUL.
    Value tree(ValueMap{{"gone", Value()},
                        {"kept", Value(ValueVector{Value(), Value(1)})},
                        {"nul", Value(std::string("a\0b", 3))}});
    std::optional<Value> back = parsePropertyList(writePropertyList(tree));
    ASSERT_TRUE(back.has_value());
    // A null in a map goes together with its key. A null in a list closes up, so the 1 moves from
    // index 1 to index 0.
    EXPECT_EQ(*back, Value(ValueMap{{"kept", Value(ValueVector{Value(1)})}, {"nul", Value("ab")}}));

    // A null root still writes a document that parses. The result holds a null value, which is not
    // the same as the empty optional of a failed parse.
    std::optional<Value> empty = parsePropertyList(writePropertyList(Value()));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isNull());
}

TEST(PropertyListTest, ReadsTheFormsOtherWritersUse) {
    struct Case {
        const char* xml;
        Value expected;
    };
    // Among the forms accepted: space around a number, a hexadecimal integer (0x1F is 31), a
    // leading plus, a dict without the plist element around it, and a byte order mark. CDATA joins
    // the text that follows it, and of two equal keys the later one wins.
    const Case cases[] = {
        {"<plist><integer> 0x1F </integer></plist>", Value(31)},
        {"<plist><integer>+7</integer></plist>", Value(7)},
        {"<plist><real>3</real></plist>", Value(3.0)},
        {"<plist><real>+1.5E2</real></plist>", Value(150.0)},
        {"<plist><real>-infinity</real></plist>", Value(-std::numeric_limits<double>::infinity())},
        {"<plist><string><![CDATA[<raw & text>]]> tail</string></plist>",
         Value("<raw & text> tail")},
        {"<plist><string>&#233;&#x65E5;&lt;</string></plist>", Value("é日<")},
        {"<plist><string/></plist>", Value("")},
        {"<dict><key>bare</key><true/></dict>", Value(ValueMap{{"bare", Value(true)}})},
        {"<plist><dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>"
         "</plist>",
         Value(ValueMap{{"k", Value(2)}})},
        {"<plist><!-- note --><array><?pi x?><false/></array></plist>",
         Value(ValueVector{Value(false)})},
        {"\xef\xbb\xbf<plist><string>bom</string></plist>", Value("bom")},
        // Beyond 64 bits: kept as the nearest real rather than dropped.
        {"<plist><integer>18446744073709551615</integer></plist>", Value(18446744073709551615.0)},
    };
    for (const Case& c : cases) {
        std::optional<Value> value = parsePropertyList(c.xml);
        // Stops before an empty optional is dereferenced on the next line.
        ASSERT_TRUE(value.has_value()) << c.xml;
        EXPECT_EQ(*value, c.expected) << c.xml;
    }
    // Beyond the range of a real as well: the nearest real is an infinity, not zero.
    std::optional<Value> huge =
        parsePropertyList("<plist><integer>-1" + std::string(400, '0') + "</integer></plist>");
    // The text is -1 followed by 400 zeros, or -10^400, while a double ends near 1.8 * 10^308. The
    // element says integer, yet the value comes back as a real.
    ASSERT_TRUE(huge.has_value());
    EXPECT_EQ(huge->getType(), Value::Type::Real);
    EXPECT_EQ(huge->asDouble(), -std::numeric_limits<double>::infinity());
}

TEST(PropertyListTest, MalformedTextGivesNothing) {
    // Each of these must give no value at all, not the part that could be read. So 1.5 as an
    // integer is refused rather than cut to 1, and a second root is an error rather than ignored.
    const char* cases[] = {
        "",
        "   ",
        "not xml at all",
        "<plist>",
        "<plist><dict><key>a</key></dict></plist>",              // key without value
        "<plist><dict><integer>1</integer></dict></plist>",      // value without key
        "<plist><dict><key>a</key>stray<true/></dict></plist>",  // text in a dict
        "<plist><dict><key><b/></key><true/></dict></plist>",    // element in a key
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><integer>1.5</integer></plist>",
        "<plist><real>one</real></plist>",
        "<plist><real>true</real></plist>",
        "<plist><real>+-1</real></plist>",
        "<plist><true>yes</true></plist>",
        "<plist><unknown/></plist>",
        "<plist><string>a</string><string>b</string></plist>",  // two roots
        "<plist>text</plist>",
        "<plist><array><string>a</string></plist>",  // unclosed
        "<plist><string>a</string></plist><plist/>",
        "<plist><string>\xff",
    };
    for (const char* xml : cases) {
        EXPECT_FALSE(parsePropertyList(xml).has_value()) << xml;
    }
}

TEST(PropertyListTest, DeepNestingIsRefusedWithoutCrashing) {
    // Builds the given number of arrays inside one another, all properly closed, so depth is the
    // only thing that can be wrong with the text.
    auto nested = [](int depth) {
        std::string xml = "<plist>";
        for (int i = 0; i < depth; ++i) {
            xml += "<array>";
        }
        for (int i = 0; i < depth; ++i) {
            xml += "</array>";
        }
        return xml + "</plist>";
    };
    // The limit itself is still accepted.
    EXPECT_TRUE(parsePropertyList(nested(engine::kPropertyListMaxDepth)).has_value());
    EXPECT_FALSE(parsePropertyList(nested(engine::kPropertyListMaxDepth + 2)).has_value());
    // At this depth a parser that called itself once per level without a limit would run out of
    // stack.
    EXPECT_FALSE(parsePropertyList(nested(200000)).has_value());
    // Unclosed, as a truncated file would be.
    std::string open = "<plist>";
    // Each round opens one more dict as the value of the key before it, and none is closed.
    for (int i = 0; i < 200000; ++i) {
        open += "<dict><key>k</key>";
    }
    EXPECT_FALSE(parsePropertyList(open).has_value());
}

TEST(PropertyListTest, EveryTruncationOfAValidFileIsRefused) {
    // What a torn write would leave: no prefix may read as a (smaller) valid list.
    std::string xml = writePropertyList(expectedTree());
    // The search stops where the closing tag begins. A prefix holding the whole tag would be a
    // complete list that lacks only the final line break.
    size_t end = xml.rfind("</plist>");
    // Tries the lengths 0, 7, 14 and so on, starting with the empty text. Each prefix is a view
    // into xml, not a copy.
    for (size_t length = 0; length < end; length += 7) {
        EXPECT_FALSE(parsePropertyList(std::string_view(xml).substr(0, length)).has_value())
            << length;
    }
}

}  // namespace
