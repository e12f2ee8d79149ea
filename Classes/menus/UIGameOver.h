// The end of a story: its ending picture, its title, "story finished" and the panel with the
// whole story's statistics and the grade earned; a touch goes on to the ending narration.
//
// Creating the scene records the story as finished together with the grade earned, flushed, so
// a game killed here or during the narration keeps its grade and the menu can still light it.
//
// Ownership: the director owns the scene; the scene owns its nodes.
//
//   director.replaceScene(engine::TransitionFade::create(0.5f, UIGameOver::createScene(),
//                                                         {40, 40, 40}));
#pragma once

#include <string>  // Required for: story ids

#include "engine/core/Scene.h"  // Required for: the scene this is

namespace engine {
struct Touch;
}

namespace Veyrun {

class UIGameOver : public engine::Scene {
public:
    static UIGameOver* createScene();
    // The game over of `story` as it stands, made its current story first (development entries).
    static UIGameOver* createSceneForStory(const std::string& story);
    const char* getKind() const override { return "UIGameOver"; }

    bool touchDown(const engine::Touch& touch);
    // The ending picture under the texts, whose lowest edge is `textsBottom`, and over the
    // card, whose top is `cardTop`.
    void placeEnding(const std::string& file, float textsBottom, float cardTop);

protected:
    UIGameOver() = default;
    bool initContent();

private:
    bool left_ = false;
};

}  // namespace Veyrun
