/*
 * Implements a value that holds one of several types and converts between them on request. The
 * type tag says which field counts, and the other fields stay at their defaults. Conversions from
 * text share two readers, one for numbers and one for the words true and false, and conversions
 * that do not fit clamp to the nearest limit or fall back to an empty or zero result. Containers
 * are owned by the value and copied in depth, while a move leaves its source Null.
 */
#include "engine/core/Value.h"

#include <charconv>     // Required for: std::from_chars (integers)
#include <cmath>        // Required for: std::isnan, std::isinf
#include <limits>       // Required for: std::numeric_limits
#include <optional>     // Required for: std::optional
#include <string_view>  // Required for: std::string_view
#include <utility>      // Required for: std::move

#include "engine/core/RealText.h"

namespace engine {

namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// The result is a view into the caller's text and lives no longer than that text.
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// `lower` must already be in lower case, as only `text` is folded. Folding covers A to Z and does
// not depend on the locale.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

// A number read from a text: exact when it is an integer, else a real.
struct TextNumber {
    bool isInteger = false;
    int64_t integer = 0;
    double real = 0;
};

// Tries an integer first so that large whole numbers keep all their digits, then a real. "42" is
// read as the integer 42; "42.5" stops the integer reader at the point and goes on to the real
// reader. Blank text gives nullopt.
std::optional<TextNumber> readNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars takes no '+'; a sign on its own or "+-1" is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    TextNumber number;
    auto [intEnd, intError] = std::from_chars(begin, end, number.integer);
    // Reaching the end matters as much as the error code: for "12abc" from_chars succeeds with 12
    // but leaves the letters unread.
    if (intError == std::errc() && intEnd == end) {
        number.isInteger = true;
        if (number.integer == 0 && text.front() == '-') {
            // "-0" is how a negative zero real is written; as a real it keeps its sign.
            number.isInteger = false;
            number.real = -0.0;
        }
        return number;
    }
    // Beyond the range of a real, a text underflows to a signed zero or overflows to infinity.
    RealText::Reading<double> real = RealText::readDouble(text);
    if (real.status == RealText::Status::Invalid) {
        return std::nullopt;
    }
    number.real = real.value;
    return number;
}

// Accepts just these two words, in any case and with surrounding blanks; "yes" or "1" gives
// nullopt.
std::optional<bool> readBoolWord(std::string_view text) {
    text = trimmed(text);
    if (equalsIgnoringCase(text, "true")) {
        return true;
    }
    if (equalsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN gives 0 and infinities
// clamp. The tests must come before the cast, because converting a double outside the range is
// undefined behaviour.
int64_t realToInt64(double real) {
    if (std::isnan(real)) {
        return 0;
    }
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    if (real >= 9223372036854775808.0) {
        return kInt64Max;
    }
    if (real <= -9223372036854775808.0) {
        return kInt64Min;
    }
    return static_cast<int64_t>(real);
}

// NaN and the infinities get fixed spellings here, so RealText::write is handed finite numbers.
std::string realToString(double real) {
    if (std::isnan(real)) {
        return "nan";
    }
    if (std::isinf(real)) {
        return real > 0 ? "inf" : "-inf";
    }
    return RealText::write(real);
}

// A shared object that outlives the call, so the const accessors can return a reference even when
// the value holds another type.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

}  // namespace

Value::Value() = default;
Value::Value(bool value) : type_(Type::Bool), bool_(value) {}
Value::Value(int value) : type_(Type::Integer), integer_(value) {}
Value::Value(long value) : type_(Type::Integer), integer_(value) {}
Value::Value(long long value) : type_(Type::Integer), integer_(value) {}
Value::Value(unsigned value) : type_(Type::Integer), integer_(value) {}
// Values above the signed range clamp to kInt64Max instead of turning negative. Where unsigned
// long has 32 bits, the cast limit becomes 4294967295, which no argument exceeds.
Value::Value(unsigned long value)
    : type_(Type::Integer),
      integer_(value > static_cast<unsigned long>(kInt64Max) ? kInt64Max
                                                             : static_cast<int64_t>(value)) {}
Value::Value(unsigned long long value)
    : type_(Type::Integer),
      integer_(value > static_cast<unsigned long long>(kInt64Max) ? kInt64Max
                                                                  : static_cast<int64_t>(value)) {}
Value::Value(double value) : type_(Type::Real), real_(value) {}
// Widening is exact, so 0.1f is kept as about 0.100000001490116, not as the double 0.1.
Value::Value(float value) : type_(Type::Real), real_(value) {}
// A null pointer gives an empty String, not a Null value.
Value::Value(const char* value) : type_(Type::String), string_(value != nullptr ? value : "") {}
Value::Value(std::string value) : type_(Type::String), string_(std::move(value)) {}
Value::Value(ValueVector value)
    : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(value))) {}
Value::Value(ValueMap value)
    : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(value))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}
// Being noexcept lets std::vector move its elements when it grows instead of copying whole trees.
Value::Value(Value&& other) noexcept {
    moveFrom(std::move(other));
}

// Copying first also means that a failed allocation leaves the old contents untouched, since
// nothing has been reset yet.
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own containers.
        Value copy(other);
        reset();
        moveFrom(std::move(copy));
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Take `other` out before clearing: it may live inside this value's own containers.
        Value taken;
        taken.moveFrom(std::move(other));
        reset();
        moveFrom(std::move(taken));
    }
    return *this;
}

Value::~Value() = default;

// Clears all fields, not just the active one, so no old payload stays behind when the type
// changes.
void Value::reset() {
    type_ = Type::Null;
    bool_ = false;
    integer_ = 0;
    real_ = 0;
    string_.clear();
    vector_.reset();
    map_.reset();
}

// Allocates new containers, so changing the copy does not affect the source. A container the
// source lacks stays null.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    bool_ = other.bool_;
    integer_ = other.integer_;
    real_ = other.real_;
    string_ = other.string_;
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
}

void Value::moveFrom(Value&& other) noexcept {
    type_ = other.type_;
    bool_ = other.bool_;
    integer_ = other.integer_;
    real_ = other.real_;
    string_ = std::move(other.string_);
    vector_ = std::move(other.vector_);
    map_ = std::move(other.map_);
    // Needed because the tag was only copied: a source still marked Vector or Map would have a
    // null container, which the accessors dereference.
    other.reset();
}

// Null and the containers give an empty string, the same result as an empty String value.
std::string Value::asString() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? "true" : "false";
        case Type::Integer:
            return std::to_string(integer_);
        case Type::Real:
            return realToString(real_);
        case Type::String:
            return string_;
        case Type::Null:
        case Type::Vector:
        case Type::Map:
            break;
    }
    return "";
}

// Text is tried as a number, then as a word: "12" gives 12, "TRUE" gives 1 and "abc" gives 0. Text
// that reads as a real goes through realToInt64 and is truncated or clamped there.
int64_t Value::asInt64() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::Integer:
            return integer_;
        case Type::Real:
            return realToInt64(real_);
        case Type::String: {
            if (auto number = readNumber(string_)) {
                return number->isInteger ? number->integer : realToInt64(number->real);
            }
            if (auto word = readBoolWord(string_)) {
                return *word ? 1 : 0;
            }
            return 0;
        }
        case Type::Null:
        case Type::Vector:
        case Type::Map:
            break;
    }
    return 0;
}

// Clamps instead of wrapping: with a 32-bit int, 3000000000 gives 2147483647.
int Value::asInt() const {
    int64_t wide = asInt64();
    if (wide > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (wide < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(wide);
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1.0 : 0.0;
        case Type::Integer:
            // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(integer_);
        case Type::Real:
            return real_;
        case Type::String: {
            if (auto number = readNumber(string_)) {
                return number->isInteger ? static_cast<double>(number->integer) : number->real;
            }
            if (auto word = readBoolWord(string_)) {
                return *word ? 1.0 : 0.0;
            }
            return 0.0;
        }
        case Type::Null:
        case Type::Vector:
        case Type::Map:
            break;
    }
    return 0.0;
}

float Value::asFloat() const {
    double real = asDouble();
    // A finite double beyond the float range has no float value to convert to.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // The isfinite test lets infinities through to the cast, which keeps them infinite, while
    // 1e300 becomes the largest float.
    if (std::isfinite(real) && real > kFloatMax) {
        return std::numeric_limits<float>::max();
    }
    if (std::isfinite(real) && real < -kFloatMax) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(real);
}

// Any non-zero number is true except NaN, which a plain C++ conversion would make true. For text,
// "false", "0" and unreadable words all give false.
bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return integer_ != 0;
        case Type::Real:
            return real_ != 0.0 && !std::isnan(real_);
        case Type::String: {
            if (auto word = readBoolWord(string_)) {
                return *word;
            }
            if (auto number = readNumber(string_)) {
                return number->isInteger ? number->integer != 0
                                         : (number->real != 0.0 && !std::isnan(number->real));
            }
            return false;
        }
        case Type::Null:
        case Type::Vector:
        case Type::Map:
            break;
    }
    return false;
}

// For text this uses the same two readers as asInt64 and asDouble, so a caller can tell a real "0"
// from the 0 those return for "abc".
bool Value::isConvertibleToNumber() const {
    switch (type_) {
        case Type::Bool:
        case Type::Integer:
        case Type::Real:
            return true;
        case Type::String:
            return readNumber(string_).has_value() || readBoolWord(string_).has_value();
        case Type::Null:
        case Type::Vector:
        case Type::Map:
            break;
    }
    return false;
}

// Relies on the rule that a value tagged Vector has its container allocated. Any other type gives
// the shared empty vector and is left unchanged.
const ValueVector& Value::asValueVector() const {
    return type_ == Type::Vector ? *vector_ : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    return type_ == Type::Map ? *map_ : emptyMap();
}

// Unlike the const overload, this changes the value: calling it on the integer 5 discards the 5
// and leaves an empty vector to fill. The reference is good until the value is assigned, moved
// from or turned into another type.
ValueVector& Value::asValueVector() {
    if (type_ != Type::Vector) {
        reset();
        type_ = Type::Vector;
        vector_ = std::make_unique<ValueVector>();
    }
    return *vector_;
}

// Converts in the same way, so asking a Vector for its map discards the elements.
ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) {
        reset();
        type_ = Type::Map;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

// Types must match before contents are compared, so the integer 1 and the real 1.0 are unequal
// although both convert to the same number.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return bool_ == other.bool_;
        case Type::Integer:
            return integer_ == other.integer_;
        case Type::Real:
            // NaN equals NaN here, so a stored NaN does not count as a change on every write.
            return real_ == other.real_ || (std::isnan(real_) && std::isnan(other.real_));
        case Type::String:
            return string_ == other.string_;
        case Type::Vector:
            // Compares the contents, not the pointers. Both containers exist because the types
            // were found equal above.
            return *vector_ == *other.vector_;
        case Type::Map:
            return *map_ == *other.map_;
    }
    return false;
}

}  // namespace engine
