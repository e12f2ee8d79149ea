/*
 * Turns JSON text into a tree of immutable values and reads that tree through accessors that fall
 * back instead of failing. The parser walks the text once with a single cursor, pos_: parseValue
 * picks a branch by the next character, and objects and arrays call it again for what they hold. A
 * failure is recorded by fail, then an empty optional travels up to parseDocument, which adds the
 * line and column. Lookups on the wrong type give a shared null or empty container, so chains of
 * get and at need no checks in between.
 */
#include "engine/extras/Json.h"

#include <cmath>    // Required for: std::isfinite
#include <cstdint>  // Required for: uint32_t

#include "engine/core/RealText.h"

namespace engine {

JsonValue::JsonValue(bool value) : type_(Type::Bool), bool_(value) {}
JsonValue::JsonValue(double value) : type_(Type::Number), number_(value) {}
JsonValue::JsonValue(std::string value) : type_(Type::String), string_(std::move(value)) {}
// The elements move into one shared const container, so copying the value later shares the whole
// subtree instead of cloning it.
JsonValue::JsonValue(Array value)
    : type_(Type::Array), array_(std::make_shared<const Array>(std::move(value))) {}
JsonValue::JsonValue(Object value)
    : type_(Type::Object), object_(std::make_shared<const Object>(std::move(value))) {}

bool JsonValue::asBool(bool fallback) const {
    return type_ == Type::Bool ? bool_ : fallback;
}

double JsonValue::asDouble(double fallback) const {
    return type_ == Type::Number ? number_ : fallback;
}

float JsonValue::asFloat(float fallback) const {
    return type_ == Type::Number ? static_cast<float>(number_) : fallback;
}

std::string JsonValue::asString(const std::string& fallback) const {
    return type_ == Type::String ? string_ : fallback;
}

const JsonValue::Array& JsonValue::items() const {
    static const Array empty;
    return array_ ? *array_ : empty;
}

const JsonValue::Object& JsonValue::members() const {
    static const Object empty;
    return object_ ? *object_ : empty;
}

// The reference points into the shared contents, so some JsonValue sharing them must outlive its
// use. A member holding an explicit null looks the same here as an absent one; has tells them
// apart.
const JsonValue& JsonValue::get(const std::string& key) const {
    static const JsonValue null;
    const Object& object = members();
    auto found = object.find(key);
    return found == object.end() ? null : found->second;
}

bool JsonValue::has(const std::string& key) const {
    return members().count(key) != 0;
}

// The index is unsigned: a caller's -1 wraps to a huge number and ends at the null too.
const JsonValue& JsonValue::at(size_t index) const {
    static const JsonValue null;
    const Array& array = items();
    return index < array.size() ? array[index] : null;
}

namespace {

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> parseDocument(std::string* error) {
        std::optional<JsonValue> value = parseValue(0);
        if (value) {
            skipSpace();
            if (pos_ != text_.size()) {
                fail("unexpected text after the value");
                // The result of fail is dropped here, so the value that did parse has to be
                // cleared by hand or "1 2" would be returned as 1.
                value.reset();
            }
        }
        // Written on failure only; after a success the caller's string keeps whatever it held
        // before.
        if (!value && error) {
            *error = where() + ": " + error_;
        }
        return value;
    }

private:
    // `depth` counts the containers already open. The document starts at 0 and its outermost
    // bracket enters parseArray or parseObject with 1, so with a limit of 64 the 64th nested level
    // is read and the 65th is refused, before its bracket is consumed.
    std::optional<JsonValue> parseValue(int depth) {
        skipSpace();
        if (pos_ >= text_.size()) {
            return fail("unexpected end of text");
        }
        char c = text_[pos_];
        switch (c) {
            case '{':
                return parseObject(depth + 1);
            case '[':
                return parseArray(depth + 1);
            case '"': {
                std::optional<std::string> s = parseString();
                if (!s) {
                    return std::nullopt;
                }
                return JsonValue(std::move(*s));
            }
            case 't':
                return literal("true", JsonValue(true));
            case 'f':
                return literal("false", JsonValue(false));
            case 'n':
                return literal("null", JsonValue());
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    return parseNumber();
                }
                return fail("unexpected character");
        }
    }

    std::optional<JsonValue> parseObject(int depth) {
        if (depth > kJsonMaxDepth) {
            return fail("nested too deeply");
        }
        ++pos_;  // '{'
        JsonValue::Object object;
        skipSpace();
        if (consume('}')) {
            return JsonValue(std::move(object));
        }
        while (true) {
            skipSpace();
            // Checked after a comma as well, which is what refuses a trailing one: {"a":1,} stops
            // at the brace with "expected a key".
            if (pos_ >= text_.size() || text_[pos_] != '"') {
                return fail("expected a key");
            }
            std::optional<std::string> key = parseString();
            if (!key) {
                return std::nullopt;
            }
            skipSpace();
            if (!consume(':')) {
                return fail("expected ':'");
            }
            std::optional<JsonValue> value = parseValue(depth);
            if (!value) {
                return std::nullopt;
            }
            // emplace leaves the map alone when the key exists and reports false, so a repeat
            // becomes an error instead of being silently dropped. The value has been read by then,
            // so the reported position lies after it.
            if (!object.emplace(std::move(*key), std::move(*value)).second) {
                return fail("duplicate key");
            }
            skipSpace();
            if (consume('}')) {
                return JsonValue(std::move(object));
            }
            if (!consume(',')) {
                return fail("expected ',' or '}'");
            }
        }
    }

    std::optional<JsonValue> parseArray(int depth) {
        if (depth > kJsonMaxDepth) {
            return fail("nested too deeply");
        }
        ++pos_;  // '['
        JsonValue::Array array;
        skipSpace();
        if (consume(']')) {
            return JsonValue(std::move(array));
        }
        while (true) {
            // A comma leads straight back here, so [1,] fails inside parseValue, at the bracket,
            // with "unexpected character".
            std::optional<JsonValue> value = parseValue(depth);
            if (!value) {
                return std::nullopt;
            }
            array.push_back(std::move(*value));
            skipSpace();
            if (consume(']')) {
                return JsonValue(std::move(array));
            }
            if (!consume(',')) {
                return fail("expected ',' or ']'");
            }
        }
    }

    // number = [ '-' ] int [ frac ] [ exp ], int = '0' / digit1-9 *digit
    std::optional<JsonValue> parseNumber() {
        // The grammar is checked by hand first, and only the accepted span from `start` to pos_ is
        // converted afterwards.
        size_t start = pos_;
        consume('-');
        // After a zero no further digit is taken: "012" reads as 0, and the leftover "12" is
        // refused by the caller, which expects a separator, a closing bracket or the end.
        if (consume('0')) {
            // no leading zeros
        } else if (!digits()) {
            return fail("malformed number");
        }
        if (consume('.') && !digits()) {
            return fail("malformed number");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            // At most one sign is taken, so "1e+-5" fails at the digit check below.
            if (!consume('+')) {
                consume('-');
            }
            if (!digits()) {
                return fail("malformed number");
            }
        }
        // RealText ignores the locale, so "1.5" reads the same on every device.
        RealText::Reading<double> number = RealText::readDouble(text_.substr(start, pos_ - start));
        // Keeps a number such as 1e999 from entering the tree as infinity.
        if (number.status != RealText::Status::Ok || !std::isfinite(number.value)) {
            return fail("number out of range");
        }
        return JsonValue(number.value);
    }

    // False when not even one digit was there, which is how "1.", "1e" and a bare "-" are caught.
    bool digits() {
        size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        return pos_ > start;
    }

    // Expects pos_ on the opening quote and leaves it just past the closing one. Bytes from 0x80
    // up are copied as they are, so UTF-8 text passes through unchanged.
    std::optional<std::string> parseString() {
        ++pos_;  // '"'
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) {
                fail("unterminated string");
                return std::nullopt;
            }
            // Unsigned matters: where char is signed, the bytes of "é" would be negative and fail
            // the control character test below.
            unsigned char c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"') {
                return out;
            }
            if (c < 0x20) {
                fail("control character in string");
                return std::nullopt;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (pos_ >= text_.size()) {
                fail("unterminated string");
                return std::nullopt;
            }
            char e = text_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!unicodeEscape(out)) {
                        return std::nullopt;
                    }
                    break;
                default:
                    fail("unknown escape");
                    return std::nullopt;
            }
        }
    }

    bool hex4(uint32_t& code) {
        // pos_ never passes the end of the text, so this unsigned subtraction cannot wrap.
        if (text_.size() - pos_ < 4) {
            fail("short \\u escape");
            return false;
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            // The first digit is the most significant: "00e9" builds 0, 0, 0xE, then 0xE9.
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= static_cast<uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= static_cast<uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= static_cast<uint32_t>(h - 'A' + 10);
            } else {
                fail("bad \\u escape");
                return false;
            }
        }
        return true;
    }

    bool unicodeEscape(std::string& out) {
        uint32_t code = 0;
        if (!hex4(code)) {
            return false;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            fail("lone low surrogate");
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            // Near the end substr gives fewer than two characters, which simply compare unequal,
            // so a cut-off pair needs no bounds check of its own.
            if (text_.substr(pos_, 2) != "\\u") {
                fail("lone high surrogate");
                return false;
            }
            pos_ += 2;
            if (!hex4(low)) {
                return false;
            }
            if (low < 0xDC00 || low > 0xDFFF) {
                fail("lone high surrogate");
                return false;
            }
            // Each half carries ten bits. For D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and
            // 0x10000 gives 0x1F600. The largest pair gives 0x10FFFF, so four UTF-8 bytes are
            // enough.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    // The lead byte tells the length and each following byte carries six bits: 0xE9 becomes C3 A9,
    // and 0x20AC becomes E2 82 AC. Surrogates must be combined or refused before this call, as
    // unicodeEscape does.
    static void appendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Compares just the length of `word`; in "nullx" the null is accepted here and the "x" is
    // refused by the caller.
    std::optional<JsonValue> literal(std::string_view word, JsonValue value) {
        if (text_.substr(pos_, word.size()) != word) {
            return fail("unexpected character");
        }
        pos_ += word.size();
        return value;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    // Skips no white space itself. Callers run skipSpace first where space is allowed; parseNumber
    // does not, so "- 1" is refused.
    bool consume(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Keeps the first message and its position if called again. The nullopt_t result lets
    // functions returning an optional write `return fail(...)`; those returning bool call it and
    // return false themselves.
    std::nullopt_t fail(const char* message) {
        if (error_.empty()) {
            error_ = message;
            errorPos_ = pos_;
        }
        return std::nullopt;
    }

    // Lines and columns are counted from the start of the text only when an error is reported, so
    // parsing keeps no counters. Columns count bytes: an "é" before the error adds two.
    std::string where() const {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < errorPos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // A view, not a copy: the text must stay alive while the parser runs. Finished strings are
    // copied out, so the result does not depend on it.
    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
    size_t errorPos_ = 0;
};

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text, std::string* error) {
    return JsonParser(text).parseDocument(error);
}

}  // namespace engine
