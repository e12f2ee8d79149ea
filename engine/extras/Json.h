// A strict JSON reader (RFC 8259) for the engine's own data files, skeletons first.
//
// Ownership: a JsonValue owns its contents, which never change after parsing, so copies share
// them safely; parseJson keeps nothing.
//
//   std::string error;
//   std::optional<engine::JsonValue> root = engine::parseJson(text, &error);
//   if (!root) { engine::log("... %s", error.c_str()); }
//   float x = root->get("bones").at(0).get("x").asFloat(0);   // missing parts give the default
//
// Strict: no comments, no trailing commas, no duplicate keys, no control characters inside
// strings, no leading zeros, nothing but white space after the value. \u escapes (surrogate
// pairs included) become UTF-8; a lone surrogate is refused. Arrays and objects nested deeper
// than kJsonMaxDepth are refused, so no input can exhaust the stack; no input crashes the reader.
#pragma once

#include <map>          // Required for: std::map
#include <memory>       // Required for: std::shared_ptr
#include <optional>     // Required for: std::optional
#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view
#include <vector>       // Required for: std::vector

namespace engine {

constexpr int kJsonMaxDepth = 64;

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;

    JsonValue() = default;
    explicit JsonValue(bool value);
    explicit JsonValue(double value);
    explicit JsonValue(std::string value);
    explicit JsonValue(Array value);
    explicit JsonValue(Object value);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    // The value when it has that type, else `fallback`.
    bool asBool(bool fallback) const;
    double asDouble(double fallback) const;
    float asFloat(float fallback) const;
    std::string asString(const std::string& fallback) const;

    // The elements of an array (empty for any other type).
    const Array& items() const;
    // The members of an object (empty for any other type).
    const Object& members() const;
    // The member `key` of an object; a shared null when absent or when this is no object.
    const JsonValue& get(const std::string& key) const;
    bool has(const std::string& key) const;
    // Element `index` of an array; a shared null when out of range or when this is no array.
    const JsonValue& at(size_t index) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    // Shared between copies: the contents are immutable.
    std::shared_ptr<const Array> array_;
    std::shared_ptr<const Object> object_;
};

// The value of a whole JSON text; nullopt when it is not valid JSON, with `error` (when given)
// saying where: "line 3, column 7: expected ':'".
std::optional<JsonValue> parseJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
