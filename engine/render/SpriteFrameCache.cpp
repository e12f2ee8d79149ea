/*
 * Turns atlas property lists into frames that can be looked up by name. Adding a file reads its
 * list, gets the page through the texture cache, then parses each entry and stores the frame made
 * from it. The frames, the files already read and the page key of each file have to stay in step.
 * The page key lets an unused atlas be found and dropped without reading its list again.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdio>    // Required for: std::sscanf
#include <iterator>  // Required for: std::next

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new SpriteFrameCache();
    return *instance;
}

bool SpriteFrameCache::parseRect(const std::string& text, Rect& rect) {
    float x, y, w, h;
    char end = 0;
    // The %c has to catch the outer closing brace, so a cut-off text is refused: "{{2,3},{40,50}}"
    // gives five fields, "{{2,3},{40,50}" only four. No blank may stand between the last two
    // braces. On failure rect keeps its old value.
    if (std::sscanf(text.c_str(), " {{ %f , %f } , { %f , %f }%c", &x, &y, &w, &h, &end) != 5 ||
        end != '}' || w < 0 || h < 0) {
        return false;
    }
    rect = {x, y, w, h};
    return true;
}

bool SpriteFrameCache::parseVec2(const std::string& text, Vec2& point) {
    float x, y;
    char end = 0;
    // Unlike in parseRect, blanks may precede the last brace, and negative numbers pass: an offset
    // can point left or down.
    if (std::sscanf(text.c_str(), " { %f , %f %c", &x, &y, &end) != 3 || end != '}') {
        return false;
    }
    point = {x, y};
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return loadedFiles_.count(plistPath) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    if (isSpriteFramesWithFileLoaded(plistPath)) {
        return true;
    }
    ValueMap root = FileUtils::getInstance().getValueMapFromFile(plistPath);
    auto frames = root.find("frames");
    auto metadata = root.find("metadata");
    if (frames == root.end() || frames->second.getType() != Value::Type::Map ||
        metadata == root.end() || metadata->second.getType() != Value::Type::Map) {
        log("SpriteFrameCache::addSpriteFramesWithFile - error, no atlas in %s", plistPath.c_str());
        return false;
    }
    const ValueMap& meta = metadata->second.asValueMap();
    auto pageName = meta.find("textureFileName");
    std::string folder;
    size_t slash = plistPath.rfind('/');
    if (slash != std::string::npos) {
        // Keeps the slash: "gui/camp.plist" gives "gui/".
        folder = plistPath.substr(0, slash + 1);
    }
    Texture2D* page =
        pageName == meta.end()
            ? nullptr
            : TextureCache::getInstance().addImage(folder + pageName->second.asString());
    // Leaving before the file is recorded lets a later call try again.
    if (!page) {
        log("SpriteFrameCache::addSpriteFramesWithFile - error, no page for %s", plistPath.c_str());
        return false;
    }
    for (const auto& [name, value] : frames->second.asValueMap()) {
        if (value.getType() != Value::Type::Map) {
            continue;
        }
        const ValueMap& entry = value.asValueMap();
        auto text = [&entry](const char* key) {
            auto found = entry.find(key);
            return found == entry.end() ? std::string() : found->second.asString();
        };
        Rect rect;
        Vec2 offset;
        Vec2 source;
        if (!parseRect(text("frame"), rect) || !parseVec2(text("offset"), offset) ||
            !parseVec2(text("sourceSize"), source)) {
            log("SpriteFrameCache::addSpriteFramesWithFile - error, bad frame %s in %s",
                name.c_str(), plistPath.c_str());
            continue;
        }
        auto rotated = entry.find("rotated");
        bool isRotated = rotated != entry.end() && rotated->second.asBool();
        SpriteFrame* frame =
            SpriteFrame::create(page, rect, isRotated, offset, {source.x, source.y});
        if (frame) {
            // A frame of the same name from an earlier atlas is replaced here; sprites that retain
            // the old one keep it.
            frames_[name] = frame;
        }
    }
    // Recorded even if bad entries were skipped, so those are not tried again until the atlas is
    // forgotten.
    loadedFiles_.insert(plistPath);
    // Must be the very string passed to addImage, since removeUnusedSpriteFrames looks the page up
    // by it.
    pageOfFile_[plistPath] = folder + pageName->second.asString();
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        frames_[name] = frame;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedFiles_.clear();
    pageOfFile_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto file = pageOfFile_.begin(); file != pageOfFile_.end();) {
        const Texture2D* page = TextureCache::getInstance().getTextureForKey(file->second);
        bool used = page == nullptr;  // a page already gone: its frames are left as they are
        for (auto it = frames_.begin(); !used && it != frames_.end(); ++it) {
            // The cache itself holds one reference, so a count of 2 or more means someone else
            // holds the frame. One such frame keeps the whole atlas.
            used = it->second->getTexture() == page && it->second->getReferenceCount() > 1;
        }
        if (used) {
            ++file;
            continue;
        }
        for (auto it = frames_.begin(); it != frames_.end();) {
            it = it->second->getTexture() == page ? frames_.erase(it) : std::next(it);
        }
        loadedFiles_.erase(file->first);
        file = pageOfFile_.erase(file);
    }
}

}  // namespace engine
