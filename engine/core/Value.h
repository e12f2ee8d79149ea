// A property-list value: null, a boolean, an integer, a real, a text, a vector or a map of values.
//
// Ownership: a Value owns its contents; copies are deep, so changing a copy never changes the
// original.
//
//   engine::ValueMap settings;
//   settings["sound"] = true;
//   settings["volume"] = 0.5;
//   settings["names"].asValueVector().push_back("camp_1");   // a null becomes a vector
//   int n = engine::Value("12").asInt();                     // 12: texts convert to numbers
//   std::string s = engine::Value(0.1).asString();           // "0.1": shortest round-trip form
#pragma once

#include <cstdint>  // Required for: int64_t
#include <map>      // Required for: std::map
#include <memory>   // Required for: std::unique_ptr
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

    Value();
    Value(bool value);
    Value(int value);
    // Integers are kept in 64 bits, so a property list's large integers survive a round trip.
    Value(long value);
    Value(long long value);
    Value(unsigned value);
    Value(unsigned long value);
    Value(unsigned long long value);  // clamped to the largest 64-bit signed integer
    Value(double value);
    Value(float value);
    Value(const char* value);  // a null pointer gives the empty text
    Value(std::string value);
    Value(ValueVector value);
    Value(ValueMap value);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Text form: an integer in decimal, a real in shortest round-trip form ("inf", "-inf", "nan"
    // for the special values), "true"/"false", "" for null and containers.
    std::string asString() const;
    // Numbers from any scalar: texts are read as numbers ("12", "1.5", "-3e2") or as "true" and
    // "false"; 0 or false when not convertible. Reals are cut towards zero and clamped to the
    // range of the result; NaN gives 0.
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    // Non-zero numbers are true; a text is true when it reads as "true" or as a non-zero number.
    bool asBool() const;
    // True for booleans, numbers and the texts that asInt/asDouble/asBool read without falling
    // back to 0 ("12", " 1.5", "true"); false for null, containers and any other text.
    bool isConvertibleToNumber() const;

    // The contents when the value is of that type, else a shared empty container.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // The contents, for changing them in place; a value of another type becomes an empty one.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Same type and same contents (an integer 1 and a real 1.0 differ).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);
    void moveFrom(Value&& other) noexcept;

    Type type_ = Type::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    double real_ = 0;
    std::string string_;
    // Containers live behind pointers because the value type is not complete here.
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
