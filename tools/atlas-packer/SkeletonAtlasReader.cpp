#include "tools/atlas-packer/SkeletonAtlasReader.h"

#include <fstream>  // Required for: std::ifstream
#include <sstream>  // Required for: std::istringstream, std::ostringstream

namespace atlas {

PageInfo parseSkeletonAtlas(const std::string& text) {
    PageInfo info;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool havePage = false;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string statement, rest;
        fields >> statement;
        const std::string where = "line " + std::to_string(number);
        if (statement == "page") {
            if (havePage) {
                throw Error(where + ": a second page");
            }
            if (!(fields >> info.textureFileName >> info.width >> info.height) ||
                (fields >> rest) || info.width <= 0 || info.height <= 0) {
                throw Error(where + ": malformed page");
            }
            havePage = true;
        } else if (statement == "region") {
            Frame frame;
            if (!havePage) {
                throw Error(where + ": a region before the page");
            }
            if (!(fields >> frame.name >> frame.rect.x >> frame.rect.y >> frame.rect.w >>
                  frame.rect.h) ||
                (fields >> rest) || frame.rect.x < 0 || frame.rect.y < 0 || frame.rect.w <= 0 ||
                frame.rect.h <= 0) {
                throw Error(where + ": malformed region");
            }
            if (frame.rect.x + frame.rect.w > info.width ||
                frame.rect.y + frame.rect.h > info.height) {
                throw Error(where + ": region " + frame.name + " leaves its page");
            }
            frame.sourceW = frame.rect.w;
            frame.sourceH = frame.rect.h;
            info.frames.push_back(frame);
        } else {
            throw Error(where + ": unknown statement " + statement);
        }
    }
    if (!havePage) {
        throw Error("no page");
    }
    return info;
}

PageInfo readSkeletonAtlas(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parseSkeletonAtlas(text.str());
    } catch (const Error& error) {
        throw Error(path + ": " + error.what());
    }
}

}  // namespace atlas
