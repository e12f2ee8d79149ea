// The game's built atlases read back through the engine: every frame of every page gives a
// sprite of its untrimmed size, and the review scene places one sprite per frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/samples/AtlasSampleScene.h"

namespace {

// Loads each atlas page listed in the built assets, makes a sprite of every frame, and compares
// its size with the one the page's property list gives. A second test checks that the sample scene
// shows one sprite per frame of a page. Both need the app object and the asset root in place
// before anything is loaded.
std::vector<std::string> builtAtlases() {
    std::vector<std::string> pages;
    const std::filesystem::path gui = std::filesystem::path(VEYRUN_BUILT_ASSETS) / "gui";
    for (const auto& entry : std::filesystem::directory_iterator(gui)) {
        if (entry.path().extension() == ".plist") {
            pages.push_back("gui/" + entry.path().filename().string());
        }
    }
    // A directory is listed in no fixed order, so sorting keeps the loading order the same on
    // every machine.
    std::sort(pages.begin(), pages.end());
    return pages;
}

engine::Size parseSize(const std::string& text) {
    engine::Vec2 pair;
    // An ASSERT can't be used in a function that returns a value, so a bad text is reported and
    // the test goes on.
    EXPECT_TRUE(engine::SpriteFrameCache::parseVec2(text, pair)) << text;
    return {pair.x, pair.y};
}

}  // namespace

TEST(BuiltAtlas, EveryFrameGivesASpriteOfItsSourceSize) {
    engine::HeadlessApp app;
    engine::FileUtils::getInstance().setAssetRoot(VEYRUN_BUILT_ASSETS);
    const std::vector<std::string> pages = builtAtlases();
    ASSERT_EQ(pages.size(), 9u);  // menu 0-1, activities 0-1, base 0-1, camps 0-2
    size_t frames = 0;
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(page));
        // Read again as plain data, so the expected sizes don't come from the cache being tested.
        engine::ValueMap root = engine::FileUtils::getInstance().getValueMapFromFile(page);
        for (const auto& [name, frame] : root["frames"].asValueMap()) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
            ASSERT_NE(sprite, nullptr) << name;
            engine::Size source = parseSize(frame.asValueMap().at("sourceSize").asString());
            EXPECT_EQ(sprite->getContentSize(), source) << name;
            ++frames;
        }
    }
    // Keeps the test from passing on pages whose frame lists are empty.
    EXPECT_GT(frames, 100u);
}

TEST(BuiltAtlas, ReviewSceneHoldsOneSpritePerFrame) {
    engine::HeadlessApp app;
    engine::FileUtils::getInstance().setAssetRoot(VEYRUN_BUILT_ASSETS);
    auto* scene = engine::AtlasSampleScene::create("gui/base-0.plist");
    ASSERT_NE(scene, nullptr);
    engine::ValueMap root =
        engine::FileUtils::getInstance().getValueMapFromFile("gui/base-0.plist");
    EXPECT_EQ(scene->getFrameCount(), root["frames"].asValueMap().size());
    EXPECT_EQ(scene->getChildrenCount(), scene->getFrameCount() + 1);  // and the background
    for (engine::Node* child : scene->getChildren()) {
        engine::Rect box = child->getBoundingBox();
        // Half a unit of slack on either side of the 1080 width allows for rounding.
        EXPECT_GE(box.getMinX(), -0.5f) << child->getName();
        EXPECT_LE(box.getMaxX(), 1080.5f) << child->getName();
    }
}
