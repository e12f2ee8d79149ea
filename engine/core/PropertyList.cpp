/*
 * Converts between property list XML and trees of Value. Reading lets pugixml build a document,
 * finds its single value element and hands it to readNode, which recurses through readDict and
 * readArray; a nullopt from any element travels up and refuses the whole list. Writing walks the
 * Value tree in the other direction through writeNode, appending to one string and leaving out
 * null entries. Dates and data are held as plain strings, so they are written back as string
 * elements.
 */
#include "engine/core/PropertyList.h"

#include <pugixml.hpp>  // Required for: the XML document model

#include <charconv>  // Required for: std::from_chars (integers)
#include <cstdint>   // Required for: int64_t, uint64_t
#include <cstring>   // Required for: std::strcmp

#include "engine/core/RealText.h"

namespace engine {

namespace {

// The four characters XML counts as white space; std::isspace would depend on the locale and
// accept others, such as a form feed.
bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isXmlSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The parser is told to keep whitespace-only texts, so the indentation between elements arrives as
// text nodes; this tells it from stray text. An empty string counts as blank.
bool isBlank(const char* text) {
    for (; *text != '\0'; ++text) {
        if (!isXmlSpace(*text)) {
            return false;
        }
    }
    return true;
}

// The whole text of a leaf element (text and CDATA pieces joined); nullopt when it holds
// elements.
std::optional<std::string> leafText(const pugi::xml_node& node) {
    // An element with no content gives an empty string, not nullopt, so an empty string element is
    // a valid value.
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            return std::nullopt;
        }
    }
    return text;
}

// Reads an optional sign, an optional 0x prefix and digits: "-0x10" becomes -16. The magnitude is
// parsed unsigned and the sign applied last, which lets the lowest int64 through without overflow.
std::optional<Value> readInteger(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    // The sign is taken off by hand because std::from_chars accepts no plus, and no minus for an
    // unsigned result. A second sign, as in "+-5", therefore fails as a non-digit.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short to count as hexadecimal; it is parsed as decimal, stops at the x
    // and is refused.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    uint64_t magnitude = 0;
    auto [stop, error] = std::from_chars(begin, end, magnitude, base);
    // Requiring stop at the end refuses trailing characters, as in "12px". On overflow from_chars
    // still moves past all the digits, so the same test below tells a number that is too long from
    // malformed text.
    if (error == std::errc() && stop == end) {
        constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
        // A positive value from 2^63 to 2^64 - 1 parses without error but fits no int64, so it
        // passes both tests and becomes a real further down.
        if (!negative && magnitude <= kMaxPositive) {
            return Value(static_cast<int64_t>(magnitude));
        }
        if (negative && magnitude <= kMaxPositive + 1) {
            // -(2^63) is the one value whose magnitude has no positive int64.
            return Value(magnitude == kMaxPositive + 1 ? INT64_MIN
                                                       : -static_cast<int64_t>(magnitude));
        }
    } else if (!(error == std::errc::result_out_of_range && stop == end)) {
        return std::nullopt;
    }
    // Beyond 64 bits: the nearest real rather than losing the entry.
    double real = 0;
    if (base == 10) {
        real = RealText::readDouble(text).value;
    } else {
        for (const char* c = begin; c != end; ++c) {
            // Setting bit 0x20 folds upper case to lower, so 'F' and 'f' both give 15. No check is
            // needed here, as from_chars has already accepted every character as a hexadecimal
            // digit.
            int digit = (*c >= '0' && *c <= '9') ? *c - '0' : ((*c | 0x20) - 'a' + 10);
            real = real * 16 + digit;
        }
    }
    return Value(negative ? -real : real);
}

std::optional<Value> readReal(std::string_view text) {
    text = trimmed(text);
    // A leading plus is dropped before the conversion; what follows may not be empty or carry
    // another sign, so "+-1.5" is refused instead of being read as -1.5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '+' || text.front() == '-') {
            return std::nullopt;
        }
    }
    std::string word(text);
    // Only the copy used for the word test is lowered, so "TRUE" is refused like "true" while the
    // number is read from the text as written.
    for (char& c : word) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The value type reads numbers the way the writer prints them; its boolean words do not
    // count as reals.
    Value number{std::string(text)};
    if (word == "true" || word == "false" || !number.isConvertibleToNumber()) {
        return std::nullopt;
    }
    return Value(number.asDouble());
}

// Declared ahead because dictionaries and arrays call it for their items, and it calls them for
// nested containers.
std::optional<Value> readNode(const pugi::xml_node& node, int depth);

// Expects keys and values in turn. pendingKey holds a key while its value is awaited, and is empty
// when the next element must be a key.
std::optional<Value> readDict(const pugi::xml_node& node, int depth) {
    ValueMap map;
    std::optional<std::string> pendingKey;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (!isBlank(child.value())) {
                return std::nullopt;
            }
            continue;
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (!pendingKey) {
            if (std::strcmp(child.name(), "key") != 0) {
                return std::nullopt;
            }
            pendingKey = leafText(child);
            if (!pendingKey) {
                return std::nullopt;
            }
            continue;
        }
        // Two keys in a row need no test of their own: the second is passed on as a value, and
        // readNode knows no element of that name, so the dictionary is refused.
        std::optional<Value> value = readNode(child, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        // A repeated key keeps its last value.
        map[*pendingKey] = std::move(*value);
        pendingKey.reset();
    }
    // The last key had no value after it.
    if (pendingKey) {
        return std::nullopt;
    }
    return Value(std::move(map));
}

// Items keep their document order, and one unreadable item refuses the whole array, so later items
// never shift into its place.
std::optional<Value> readArray(const pugi::xml_node& node, int depth) {
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (!isBlank(child.value())) {
                return std::nullopt;
            }
            continue;
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        std::optional<Value> value = readNode(child, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        vector.push_back(std::move(*value));
    }
    return Value(std::move(vector));
}

std::optional<Value> readNode(const pugi::xml_node& node, int depth) {
    // Bounds the recursion, so deeply nested input cannot exhaust the stack. The outermost value
    // has depth 0, and a value at exactly the maximum depth is still read.
    if (depth > kPropertyListMaxDepth) {
        return std::nullopt;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        return readDict(node, depth);
    }
    if (std::strcmp(name, "array") == 0) {
        return readArray(node, depth);
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        std::optional<std::string> text = leafText(node);
        if (!text || !trimmed(*text).empty()) {
            return std::nullopt;
        }
        // The name is one of two words by now, so its first letter decides.
        return Value(name[0] == 't');
    }
    // From here on only leaf types remain. The containers had to be handled first, because
    // leafText refuses any element that holds others.
    std::optional<std::string> text = leafText(node);
    if (!text) {
        return std::nullopt;
    }
    // Not trimmed, unlike numbers and dates: spaces and line breaks in a string belong to its
    // value.
    if (std::strcmp(name, "string") == 0) {
        return Value(std::move(*text));
    }
    if (std::strcmp(name, "integer") == 0) {
        return readInteger(*text);
    }
    if (std::strcmp(name, "real") == 0) {
        return readReal(*text);
    }
    if (std::strcmp(name, "date") == 0) {
        return Value(std::string(trimmed(*text)));
    }
    if (std::strcmp(name, "data") == 0) {
        // Base64 text, without the line breaks and indentation it is written with.
        std::string compact;
        for (char c : *text) {
            if (!isXmlSpace(c)) {
                compact += c;
            }
        }
        return Value(std::move(compact));
    }
    return std::nullopt;
}

void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the control character test below; as unsigned they are 0x80 or more and are copied
        // unchanged.
        unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                if (byte == 0) {
                    // XML has no way to carry a NUL byte.
                    break;
                }
                if (byte < 0x20 && c != '\t' && c != '\n') {
                    // A raw carriage return would be turned into a line feed by any reader.
                    out += "&#";
                    out += std::to_string(byte);
                    out += ';';
                } else {
                    out += c;
                }
        }
    }
}

// Writes one value with its own indentation and closing line feed. Callers skip nulls beforehand,
// as one would leave a line of tabs only.
void writeNode(std::string& out, const Value& value, int indent) {
    out.append(static_cast<size_t>(indent), '\t');
    switch (value.getType()) {
        case Value::Type::Null:
            break;
        case Value::Type::Bool:
            out += value.asBool() ? "<true/>" : "<false/>";
            break;
        case Value::Type::Integer:
            out += "<integer>" + value.asString() + "</integer>";
            break;
        case Value::Type::Real:
            out += "<real>" + value.asString() + "</real>";
            break;
        case Value::Type::String:
            out += "<string>";
            appendEscaped(out, value.asString());
            out += "</string>";
            break;
        case Value::Type::Vector: {
            const ValueVector& vector = value.asValueVector();
            // Nulls are dropped, so [1, null, 3] is written as two items and the 3 moves to index
            // 1. A vector with nothing but nulls, or no items, takes the short form.
            bool empty = true;
            for (const Value& item : vector) {
                empty = empty && item.isNull();
            }
            if (empty) {
                out += "<array/>";
                break;
            }
            out += "<array>\n";
            for (const Value& item : vector) {
                if (!item.isNull()) {
                    writeNode(out, item, indent + 1);
                }
            }
            // Each item ended with a line feed, so the closing tag starts a new line and needs its
            // own tabs.
            out.append(static_cast<size_t>(indent), '\t');
            out += "</array>";
            break;
        }
        case Value::Type::Map: {
            const ValueMap& map = value.asValueMap();
            bool empty = true;
            for (const auto& entry : map) {
                empty = empty && entry.second.isNull();
            }
            if (empty) {
                out += "<dict/>";
                break;
            }
            out += "<dict>\n";
            for (const auto& [key, item] : map) {
                // The key is skipped along with its null value; a key written alone would make
                // readDict refuse the dictionary.
                if (item.isNull()) {
                    continue;
                }
                out.append(static_cast<size_t>(indent + 1), '\t');
                out += "<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                writeNode(out, item, indent + 1);
            }
            out.append(static_cast<size_t>(indent), '\t');
            out += "</dict>";
            break;
        }
    }
    out += '\n';
}

}  // namespace

// Two results look alike but differ: nullopt means the text is no property list, while a null
// Value means a well-formed plist element with nothing in it.
std::optional<Value> parsePropertyList(std::string_view xml) {
    try {
        pugi::xml_document document;
        // Whitespace-only texts are kept: "<string> </string>" is a string of one space.
        unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
        // pugixml parses a private copy, so the caller's buffer is left alone. The node handles
        // below point into `document` and must not outlive it; the returned Value holds its own
        // strings.
        pugi::xml_parse_result result =
            document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_auto);
        if (!result) {
            return std::nullopt;
        }
        pugi::xml_node root;
        // pugixml accepts several top-level elements, so the rule of a single root is enforced
        // here.
        for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                if (root) {
                    return std::nullopt;
                }
                root = child;
            } else if (child.type() == pugi::node_pcdata && !isBlank(child.value())) {
                return std::nullopt;
            }
        }
        if (!root) {
            return std::nullopt;
        }
        if (std::strcmp(root.name(), "plist") != 0) {
            // A bare value element without the plist wrapper is read as well.
            return readNode(root, 0);
        }
        pugi::xml_node valueNode;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                if (valueNode) {
                    return std::nullopt;
                }
                valueNode = child;
            } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                       !isBlank(child.value())) {
                return std::nullopt;
            }
        }
        if (!valueNode) {
            return Value();
        }
        // The wrapper does not count towards the nesting depth, so a list has the same limit with
        // or without it.
        return readNode(valueNode, 0);
    } catch (...) {
        // Only allocation can throw here; a document too large to hold is no property list.
        return std::nullopt;
    }
}

std::string writePropertyList(const Value& root) {
    // No document type line: readers (ours and common plist libraries) do not need one, and it
    // would only point at a vendor's address.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A null root has no element of its own, so it becomes an empty plist element, which
    // parsePropertyList reads back as null.
    if (root.isNull()) {
        out += "<plist version=\"1.0\"/>\n";
        return out;
    }
    out += "<plist version=\"1.0\">\n";
    writeNode(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
