#include "tools/atlas-packer/SkeletonAtlasReader.h"

#include <cmath>     // Required for: std::floor
#include <fstream>   // Required for: std::ifstream
#include <optional>  // Required for: std::optional
#include <sstream>   // Required for: std::ostringstream

#include "engine/extras/SkeletonAtlas.h"  // Required for: the engine's own skeleton-atlas reader

namespace atlas {

namespace {

// Larger than any texture a phone draws, and far inside int.
constexpr float kMaxPixels = 65536.0f;

// The packer works in whole pixels; the engine's reader takes any finite number.
int wholePixels(float value, const std::string& what) {
    if (value != std::floor(value) || value < 0.0f || value > kMaxPixels) {
        throw Error(what + " is not a whole number of pixels up to 65536");
    }
    return static_cast<int>(value);
}

}  // namespace

PageInfo parseSkeletonAtlas(const std::string& text) {
    std::string error;
    std::optional<engine::SkeletonAtlas> parsed = engine::SkeletonAtlas::parse(text, "", &error);
    if (!parsed) {
        throw Error(error);
    }
    if (parsed->getPages().empty()) {
        throw Error("no page");
    }
    if (parsed->getPages().size() > 1) {
        throw Error("a second page");
    }
    const engine::SkeletonAtlas::Page& page = parsed->getPages().front();
    PageInfo info;
    info.textureFileName = page.imagePath;
    info.width = wholePixels(page.size.width, "the page width");
    info.height = wholePixels(page.size.height, "the page height");
    for (const engine::SkeletonAtlas::Region& region : parsed->getRegions()) {
        Frame frame;
        frame.name = region.name;
        const std::string what = "region " + region.name;
        frame.rect.x = wholePixels(region.rect.origin.x, what + " x");
        frame.rect.y = wholePixels(region.rect.origin.y, what + " y");
        frame.rect.w = wholePixels(region.rect.size.width, what + " width");
        frame.rect.h = wholePixels(region.rect.size.height, what + " height");
        frame.sourceW = frame.rect.w;
        frame.sourceH = frame.rect.h;
        info.frames.push_back(frame);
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
