#include "tools/atlas-packer/PlistReader.h"

#include <pugixml.hpp>  // Required for: the XML document model

#include <cstdio>   // Required for: sscanf
#include <fstream>  // Required for: std::ifstream
#include <sstream>  // Required for: std::ostringstream

namespace atlas {

namespace {

// The value element that follows <key>name</key> in a plist dict, or an empty node.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == name) {
            return key.next_sibling();
        }
    }
    return {};
}

pugi::xml_node require(const pugi::xml_node& dict, const char* name, const char* type,
                       const std::string& where) {
    pugi::xml_node value = valueOf(dict, name);
    if (!value || std::string(value.name()) != type) {
        throw Error(where + ": \"" + name + "\" missing or not a " + type);
    }
    return value;
}

// Reads "{a,b}" numbers that may end in ".5"; returns them doubled.
void readPairTwice(const std::string& text, int& a2, int& b2, const std::string& where) {
    double a = 0, b = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "{%lf,%lf%c", &a, &b, &end) != 3 || end != '}') {
        throw Error(where + ": malformed pair " + text);
    }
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
    pugi::xml_document document;
    if (!document.load_string(text.c_str())) {
        throw Error("not XML");
    }
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root) {
        throw Error("no plist root dict");
    }
    PageInfo info;
    pugi::xml_node metadata = require(root, "metadata", "dict", "root");
    info.textureFileName = require(metadata, "textureFileName", "string", "metadata").text().get();
    readPair(require(metadata, "size", "string", "metadata").text().get(), info.width, info.height,
             "metadata size");
    info.format = require(metadata, "format", "integer", "metadata").text().as_int();

    pugi::xml_node frames = require(root, "frames", "dict", "root");
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        Frame frame;
        frame.name = key.text().get();
        pugi::xml_node dict = key.next_sibling();
        if (std::string(dict.name()) != "dict") {
            throw Error(frame.name + ": not a dict");
        }
        const std::string rect = require(dict, "frame", "string", frame.name).text().get();
        char end = 0;
        if (std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}%c", &frame.rect.x, &frame.rect.y,
                        &frame.rect.w, &frame.rect.h, &end) != 5 ||
            end != '}') {
            throw Error(frame.name + ": malformed frame " + rect);
        }
        pugi::xml_node rotated = valueOf(dict, "rotated");
        if (!rotated ||
            (std::string(rotated.name()) != "true" && std::string(rotated.name()) != "false")) {
            throw Error(frame.name + ": \"rotated\" missing or not a boolean");
        }
        frame.rotated = std::string(rotated.name()) == "true";
        readPairTwice(require(dict, "offset", "string", frame.name).text().get(), frame.offsetX2,
                      frame.offsetY2, frame.name);
        readPair(require(dict, "sourceSize", "string", frame.name).text().get(), frame.sourceW,
                 frame.sourceH, frame.name);
        info.frames.push_back(frame);
    }
    return info;
}

PageInfo readPagePlist(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Error("cannot open " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parsePagePlist(text.str());
    } catch (const Error& error) {
        throw Error(path + ": " + error.what());
    }
}

}  // namespace atlas
