// Sprite frames by name, read from atlas property lists.
//
// Ownership: the cache retains every frame it loaded until removeSpriteFrames().
//
//   auto& frames = SpriteFrameCache::getInstance();
//   frames.addSpriteFramesWithFile("gui/camp.plist");        // page "gui/camp.png" beside it
//   auto* sprite = Sprite::createWithSpriteFrameName("spot_gather.png");
//
// The atlas format, exactly as the atlas tool writes it: an XML property list whose root dict
// holds
//   "frames":   a dict keyed by frame name (names include ".png"); each value a dict with
//       "frame"      "{{x,y},{w,h}}"  the trimmed rectangle in the page, pixels, origin top-left,
//                                     w and h in the source orientation
//       "rotated"    bool             true when stored turned 90 degrees clockwise (occupying
//                                     h x w in the page)
//       "offset"     "{ox,oy}"        centre of the trimmed rect minus centre of the untrimmed
//                                     source, pixels, y up
//       "sourceSize" "{W,H}"          the untrimmed source size
//   "metadata": a dict with "textureFileName" (the page, beside the plist), "size" "{w,h}" (the
//       page size) and "format" 1.
// Page pixels are straight alpha (premultiplied at load, see engine/core/Renderer.h).
#pragma once

#include <map>     // Required for: frames by name
#include <set>     // Required for: loaded files
#include <string>  // Required for: std::string

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads every frame of an atlas (once per file); false (logged) when the plist or its page
    // cannot be read.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;
    // nullptr when no atlas loaded so far has the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrames();
    // Drops the frames of every atlas none of whose frames is held outside the cache (no
    // sprite or animation shows one) and forgets those atlases: their pages may then leave the
    // texture cache (TextureCache::removeUnusedTextures); addSpriteFramesWithFile reads them
    // again when a scene needs them. Frames added one by one stay.
    void removeUnusedSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

    // "{{x,y},{w,h}}", "{x,y}" and "{w,h}" texts; false when malformed.
    static bool parseRect(const std::string& text, Rect& rect);
    static bool parseVec2(const std::string& text, Vec2& point);

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedFiles_;
    std::map<std::string, std::string> pageOfFile_;  // atlas file -> its page's texture key
};

}  // namespace engine
