// The screen between two regions: the group walks away under a starry strip of sky while the
// panel shows the stay just ended; the first touch switches it to the whole story, the second
// (not before 1.2 s) opens the camp of the new region.
//
// The migration has already been applied to the group when this scene is created; creating it
// stores the stay's stratigraphy layer and starts the new stay's statistics record (when the
// story has a column to add to: not after the prologue's journey), then writes the saved game,
// so a game killed here continues in the new region with nothing lost.
//
// Ownership: the director owns the scene; the scene owns its nodes.
//
//   director.replaceScene(engine::TransitionFade::create(1.0f, UIMigration::createScene(),
//                                                         {40, 40, 40}));
#pragma once

#include <string>  // Required for: story ids

#include "Classes/menus/UIStats.h"  // Required for: the figures shown
#include "engine/core/Scene.h"      // Required for: the scene this is

namespace engine {
class Node;
struct Touch;
}  // namespace engine

namespace Veyrun {

class UIMigration : public engine::Scene {
public:
    static UIMigration* createScene();
    // `story` becomes the current story and its group migrates first (development entries).
    static UIMigration* createSceneForStory(const std::string& story);
    const char* getKind() const override { return "UIMigration"; }
    // What a migration forced by hunger did to the grade (grades as UserData::Score, `movesLeft`
    // as UserData::migrationsBeforeGradeFalls gives it after the migration).
    static std::string hungerCostText(int gradeBefore, int gradeAfter, int movesLeft);

    bool touchDown(const engine::Touch& touch);
    // 1.2 s after the first touch: the next touch leaves.
    void enableNext(float dt);
    int getTouches() const { return touches_; }
    bool isTouchEnabled() const { return touchEnabled_; }

protected:
    UIMigration() = default;
    bool initContent();

private:
    void createStars(engine::Node* sky);
    void moveFly(const char* name);

    int touches_ = 0;
    bool touchEnabled_ = true;
};

}  // namespace Veyrun
