/*
 * Pins down how a Value converts between null, booleans, integers, reals, strings, vectors and
 * maps, and how it copies and compares. The conversion tests walk tables or lists of inputs, while
 * the container tests change nested values in place and look at the result. Conversions do not
 * throw in these cases: input that cannot be read as a number gives zero, and results too large
 * for an integer type are clamped. Access to a container depends on constness, since the non-const
 * accessors can change the type of the value itself.
 */
#include <gtest/gtest.h>

#include <cmath>   // Required for: std::isinf, std::nan, std::signbit
#include <limits>  // Required for: std::numeric_limits
#include <string>  // Required for: std::string

#include "engine/core/Value.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(ValueTest, TextFormOfEachType) {
    struct Case {
        Value value;
        const char* text;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integer text must not pass
    // through a real. A whole real prints without a fraction, so 1.0 and 1 have the same text
    // although they are different types. Containers have no text form and give an empty string.
    const Case cases[] = {
        {Value(), ""},
        {Value(true), "true"},
        {Value(false), "false"},
        {Value(0), "0"},
        {Value(-42), "-42"},
        {Value(9007199254740993LL), "9007199254740993"},
        {Value(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {Value(0.1), "0.1"},
        {Value(1.0), "1"},
        {Value(-2.5), "-2.5"},
        {Value(1e300), "1e+300"},
        {Value(0.5f), "0.5"},
        {Value(std::numeric_limits<double>::infinity()), "inf"},
        {Value(-std::numeric_limits<double>::infinity()), "-inf"},
        {Value(std::nan("")), "nan"},
        {Value("caña"), "caña"},
        {Value(ValueVector{Value(1)}), ""},
        {Value(ValueMap{{"a", Value(1)}}), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asString(), c.text);
    }
}

TEST(ValueTest, RealTextReadsBackToTheSameReal) {
    // The list includes the smallest and largest positive doubles. 0.1f widened to double is
    // slightly more than 0.1, so the text "0.1" would read back as another number and more digits
    // are needed.
    for (double real : {0.1, 1.0 / 3.0, 123456.789, 5e-324, 1.7976931348623157e308, -0.0,
                        static_cast<double>(0.1f)}) {
        Value back(Value(real).asString());
        EXPECT_EQ(back.asDouble(), real) << Value(real).asString();
    }
}

TEST(ValueTest, NumbersFromEveryScalar) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        // Tells a genuine zero from a failed reading: "0" and "abc" both give 0, but only the
        // first is convertible.
        bool convertible;
    };
    // Reals are cut toward zero, so -2.9 becomes -2 and not -3. Text must be a number as a whole:
    // surrounding blanks and one leading sign are accepted, while "12abc" fails outright instead
    // of yielding 12. The words for true and false count as 1 and 0.
    const Case cases[] = {
        {Value(), 0, 0, false, false},
        {Value(true), 1, 1, true, true},
        {Value(7), 7, 7, true, true},
        {Value(2.9), 2, 2.9, true, true},
        {Value(-2.9), -2, -2.9, true, true},
        {Value(0.0), 0, 0, false, true},
        {Value("12"), 12, 12, true, true},
        {Value(" -12 "), -12, -12, true, true},
        {Value("+3"), 3, 3, true, true},
        {Value("1.5"), 1, 1.5, true, true},
        {Value("-3e2"), -300, -300, true, true},
        {Value("0"), 0, 0, false, true},
        {Value("true"), 1, 1, true, true},
        {Value("False"), 0, 0, false, true},
        {Value("abc"), 0, 0, false, false},
        {Value("12abc"), 0, 0, false, false},
        {Value(""), 0, 0, false, false},
        {Value("+"), 0, 0, false, false},
        {Value("+-1"), 0, 0, false, false},
        {Value(ValueVector{Value(5)}), 0, 0, false, false},
        {Value(ValueMap{{"a", Value(5)}}), 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // The loop shares its assertions among the cases, so a failure message needs the value's
        // text to show which one broke.
        SCOPED_TRACE(c.value.asString());
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.isConvertibleToNumber(), c.convertible);
    }
}

TEST(ValueTest, OutOfRangeNumbersAreClampedNotWrapped) {
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    // 2^40 does not fit a 32-bit int; keeping just the low bits would give 0.
    EXPECT_EQ(Value(1LL << 40).asInt(), kIntMax);
    EXPECT_EQ(Value(-(1LL << 40)).asInt(), kIntMin);
    EXPECT_EQ(Value(1e30).asInt(), kIntMax);
    EXPECT_EQ(Value(-1e30).asInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_FALSE(Value(std::nan("")).asBool());
    EXPECT_EQ(Value("99999999999999999999").asInt(), kIntMax);
    EXPECT_EQ(Value("9223372036854775807").asInt64(), std::numeric_limits<int64_t>::max());
    // Narrowing a finite real to float stops at the largest float, whereas text beyond the range
    // of a double, as in the next line, does become infinity.
    EXPECT_EQ(Value(1e300).asFloat(), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isinf(Value("1e999").asDouble()));
    EXPECT_EQ(Value("1e-999").asDouble(), 0.0);
    EXPECT_TRUE(std::signbit(Value("-1e-999").asDouble()));
    // Too small for a real without any exponent written: still zero, not infinity.
    EXPECT_EQ(Value("0." + std::string(400, '0') + "1").asDouble(), 0.0);
    // All 64 bits set is above the signed maximum; reinterpreting them would give -1.
    EXPECT_EQ(Value(~0ULL).asInt64(), std::numeric_limits<int64_t>::max());
}

TEST(ValueTest, ContainerAccessOnOtherTypes) {
    // Being const, this selects the accessors that cannot convert, so a mismatched type yields an
    // empty container and the string stays as it was.
    const Value text("x");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());

    Value value(5);
    // The non-const accessor replaces a value of another type with an empty container and returns
    // a reference into it. The old content is lost, so calling it merely to look would destroy
    // data.
    value.asValueMap()["k"] = Value("v");  // an integer becomes a map
    EXPECT_EQ(value.getType(), Value::Type::Map);
    EXPECT_EQ(value.asValueMap().at("k"), Value("v"));

    value.asValueVector().push_back(Value(1));  // and the map becomes a vector
    EXPECT_EQ(value.getType(), Value::Type::Vector);
    EXPECT_EQ(value, Value(ValueVector{Value(1)}));
}

TEST(ValueTest, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value(2)})}});
    Value copy = original;
    // The change is made two levels down, so a copy that shared its inner vector would show up in
    // the original's size.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_NE(original, copy);

    Value moved = std::move(copy);
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().size(), 3u);
}

TEST(ValueTest, AssigningAValueItsOwnChild) {
    // The child lives inside the value being replaced.
    Value tree(ValueMap{{"child", Value(ValueMap{{"leaf", Value(7)}})}});
    // The right side is a reference into `tree`, so the assignment must secure the child before it
    // discards the old map. Freeing first would leave it reading a destroyed value.
    tree = tree.asValueMap().at("child");
    EXPECT_EQ(tree, Value(ValueMap{{"leaf", Value(7)}}));

    Value list(ValueVector{Value("a"), Value(ValueVector{Value("b")})});
    // The same hazard for move assignment, with the source inside the vector about to be released.
    list = std::move(list.asValueVector()[1]);
    EXPECT_EQ(list, Value(ValueVector{Value("b")}));
}

TEST(ValueTest, EqualityNeedsSameTypeAndContents) {
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    // Two NaN values compare equal here, unlike plain doubles, so a value holding NaN still equals
    // its own copy.
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"b", Value(1)}}));
    EXPECT_EQ(Value(ValueVector{}), Value(ValueVector{}));
    EXPECT_NE(Value(ValueVector{}), Value(ValueMap{}));
    // The cast picks the C string constructor; a null pointer there gives an empty string, not a
    // null value.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)), Value(""));
}

}  // namespace
