// An engine sample scene for reviewing an atlas as the game will draw it: every frame of one
// sprite-frame atlas, in name order, each scaled to fit a cell of a grid on a neutral background.
// Trimmed and rotated frames must come out upright and whole, at their untrimmed size.
//
// Ownership: as any scene.
//
//   director.runWithScene(AtlasSampleScene::create("gui/base-0.plist"));
#pragma once

#include <string>  // Required for: std::string

#include "engine/core/Scene.h"

namespace engine {

class AtlasSampleScene : public Scene {
public:
    static AtlasSampleScene* create(const std::string& plistPath);
    bool init(const std::string& plistPath);

    size_t getFrameCount() const { return frameCount_; }

private:
    size_t frameCount_ = 0;
};

}  // namespace engine
