// The engine's second sample scene, not part of the game: particles (file-driven rain and the
// built-in snow), a paged view that glides from page to page by itself, and a skeleton playing
// an animation, for looking at the extras and for their screenshot test.
//
// Ownership: as any scene.
//
//   director.runWithScene(ExtrasSampleScene::create());
//
// Named nodes the tests read:
//   "rain", "snow"  particle systems (upper half of the screen)
//   "pages"         paged view of three coloured pages, 900 x 500, centred at y 1300
//   "skeleton"      the skeleton "gui/anims/lothia" when the asset tree has it, bottom left,
//                   below the pages
#pragma once

#include "engine/core/Scene.h"

namespace engine {

class PageView;

class ExtrasSampleScene : public Scene {
public:
    static constexpr const char* kSkeleton = "gui/anims/lothia";

    static ExtrasSampleScene* create();
    bool init() override;

private:
    void addParticles();
    void addPages();
    void addSkeleton();
    void turnPage();

    PageView* pages_ = nullptr;
};

}  // namespace engine
