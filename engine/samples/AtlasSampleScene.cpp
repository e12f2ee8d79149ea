/*
 * Lays out each frame of an atlas in a grid that fills the screen. init loads the atlas into the
 * shared SpriteFrameCache, then reads the same plist again for the frame names, and makes one
 * sprite per name. The grid is computed once from the frame count and the screen's shape.
 */
#include "engine/samples/AtlasSampleScene.h"

#include <algorithm>  // Required for: std::min
#include <cmath>      // Required for: std::ceil, std::sqrt

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

AtlasSampleScene* AtlasSampleScene::create(const std::string& plistPath) {
    return createObject<AtlasSampleScene>(plistPath);
}

bool AtlasSampleScene::init(const std::string& plistPath) {
    Scene::init();
    addChild(LayerColor::create({128, 128, 128, 255}), -1, "background");
    if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistPath)) {
        log("AtlasSampleScene::init - error, cannot load atlas %s", plistPath.c_str());
        // The scene still counts as initialised, showing only the background, with a frame count
        // of 0.
        return true;
    }
    // Frame names are the keys of the plist's "frames" dict, already in name order.
    ValueMap root = FileUtils::getInstance().getValueMapFromFile(plistPath);
    const ValueMap& frames = root["frames"].asValueMap();
    frameCount_ = frames.size();
    // Stops before the grid arithmetic, which would divide by zero columns.
    if (frameCount_ == 0) {
        return true;
    }
    Size screen = getContentSize();
    // Makes cells roughly square. Ten frames on a 1080 x 1920 screen give sqrt(5.625) = 2.37, so 3
    // columns, then 4 rows of 360 x 480 cells.
    int columns =
        static_cast<int>(std::ceil(std::sqrt(frameCount_ * screen.width / screen.height)));
    int rows = static_cast<int>(std::ceil(static_cast<float>(frameCount_) / columns));
    float cellWidth = screen.width / columns;
    float cellHeight = screen.height / rows;
    int index = 0;
    for (const auto& [name, frame] : frames) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        if (!sprite) {
            // Skipping before `index` advances leaves no hole in the grid, though frameCount_
            // still includes this frame.
            continue;
        }
        Size size = sprite->getContentSize();
        // The tighter axis decides, with a tenth of the cell left as margin. The floor of 1 avoids
        // dividing by an empty size, and the cap below keeps small frames from being enlarged.
        float fit = std::min(cellWidth * 0.9f / std::max(size.width, 1.0f),
                             cellHeight * 0.9f / std::max(size.height, 1.0f));
        sprite->setScale(std::min(fit, 1.0f));
        sprite->setAnchorPoint({0.5f, 0.5f});
        int column = index % columns;
        int row = index / columns;
        // Rows count down from the top while y grows upwards. In the ten-frame example, index 4 is
        // column 1, row 1, centred at (540, 1200).
        sprite->setPosition(
            {(column + 0.5f) * cellWidth, screen.height - (row + 0.5f) * cellHeight});
        addChild(sprite, 0, name);
        ++index;
    }
    return true;
}

}  // namespace engine
