/*
 * Turns the text of an atlas page's property list into a PageInfo. parsePagePlist lets the engine
 * build the value tree, then fetches each entry through require, which checks presence and type,
 * and takes the number strings apart with sscanf. The first problem throws an Error naming the
 * entry or frame, so a partly filled result is never returned. readPagePlist loads the file and
 * adds its path to such errors.
 */
#include "tools/atlas-packer/PlistReader.h"

#include <cstdio>    // Required for: sscanf
#include <fstream>   // Required for: std::ifstream
#include <optional>  // Required for: std::optional
#include <sstream>   // Required for: std::ostringstream

#include "engine/core/PropertyList.h"  // Required for: the engine's own property-list reader
#include "engine/core/Value.h"

namespace atlas {

namespace {

using Type = engine::Value::Type;

const char* typeName(Type type) {
    switch (type) {
        case Type::Map:
            return "dict";
        case Type::String:
            return "string";
        case Type::Integer:
            return "integer";
        case Type::Bool:
            return "boolean";
        default:
            return "value";
    }
}

// The result refers into dict, so the tree must outlive it. A missing entry and one of the wrong
// type give the same message, such as: metadata: "size" missing or not a string.
const engine::Value& require(const engine::ValueMap& dict, const char* name, Type type,
                             const std::string& where) {
    auto found = dict.find(name);
    if (found == dict.end() || found->second.getType() != type) {
        throw Error(where + ": \"" + name + "\" missing or not a " + typeName(type));
    }
    return found->second;
}

// Reads "{a,b}" numbers that may end in ".5"; returns them doubled.
void readPairTwice(const std::string& text, int& a2, int& b2, const std::string& where) {
    double a = 0, b = 0;
    char end = 0;
    // The extra %c picks up the character after the second number, which must be the closing
    // brace. "{12,34}" converts three items; "{12,34" converts two and is rejected.
    if (std::sscanf(text.c_str(), "{%lf,%lf%c", &a, &b, &end) != 3 || end != '}') {
        throw Error(where + ": malformed pair " + text);
    }
    // The cast truncates toward zero, so half a unit is added away from zero first to round to
    // nearest: -1.5 becomes -3 - 0.5 = -3.5 and then -3. Doubling lets half pixels be held in an
    // int.
    a2 = static_cast<int>(a * 2 + (a < 0 ? -0.5 : 0.5));
    b2 = static_cast<int>(b * 2 + (b < 0 ? -0.5 : 0.5));
}

void readPair(const std::string& text, int& a, int& b, const std::string& where) {
    char end = 0;
    if (std::sscanf(text.c_str(), "{%d,%d%c", &a, &b, &end) != 3 || end != '}') {
        throw Error(where + ": malformed pair " + text);
    }
}

}  // namespace

PageInfo parsePagePlist(const std::string& text) {
    std::optional<engine::Value> root = engine::parsePropertyList(text);
    if (!root) {
        throw Error("not a property list");
    }
    if (root->getType() != Type::Map) {
        throw Error("no plist root dict");
    }
    PageInfo info;
    // metadata, and frames below, are references into root, which therefore has to stay alive and
    // unchanged until the function returns.
    const engine::ValueMap& metadata =
        require(root->asValueMap(), "metadata", Type::Map, "root").asValueMap();
    info.textureFileName =
        require(metadata, "textureFileName", Type::String, "metadata").asString();
    readPair(require(metadata, "size", Type::String, "metadata").asString(), info.width,
             info.height, "metadata size");
    info.format = require(metadata, "format", Type::Integer, "metadata").asInt();

    const engine::ValueMap& frames =
        require(root->asValueMap(), "frames", Type::Map, "root").asValueMap();
    for (const auto& [name, value] : frames) {
        Frame frame;
        frame.name = name;
        if (value.getType() != Type::Map) {
            throw Error(frame.name + ": not a dict");
        }
        const engine::ValueMap& dict = value.asValueMap();
        const std::string rect = require(dict, "frame", Type::String, frame.name).asString();
        char end = 0;
        // Four numbers and the brace that closes the size make five conversions: "{{2,3},{40,50}}"
        // gives x 2, y 3, w 40, h 50.
        if (std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}%c", &frame.rect.x, &frame.rect.y,
                        &frame.rect.w, &frame.rect.h, &end) != 5 ||
            end != '}') {
            throw Error(frame.name + ": malformed frame " + rect);
        }
        frame.rotated = require(dict, "rotated", Type::Bool, frame.name).asBool();
        // Offsets are stored doubled, so "{0.5,-1.5}" gives offsetX2 = 1 and offsetY2 = -3.
        readPairTwice(require(dict, "offset", Type::String, frame.name).asString(), frame.offsetX2,
                      frame.offsetY2, frame.name);
        readPair(require(dict, "sourceSize", Type::String, frame.name).asString(), frame.sourceW,
                 frame.sourceH, frame.name);
        info.frames.push_back(frame);
    }
    return info;
}

PageInfo readPagePlist(const std::string& path) {
    // Binary mode hands the bytes to the parser without any line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Error("cannot open " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The parser sees only text and cannot name the file, so its errors are caught and thrown
    // again with the path in front, as in "gui/base-0.plist: not a property list".
    try {
        return parsePagePlist(text.str());
    } catch (const Error& error) {
        throw Error(path + ": " + error.what());
    }
}

}  // namespace atlas
