// The narration scene: an old storyteller at the bottom of a warm brown screen while the lines of
// a story rise one after the other. One touch shows the "tapToSkip" hint; a second touch within
// 5 s skips. UIIntro and UIFinish say which lines are told and where the scene leads.
//
// Ownership: the scene owns its tree ("background", "storyTeller", the "text_" + i lines, the
// hint while shown); it keeps the screen awake from creation until prepareTransition().
#pragma once

#include <string>  // Required for: the lines

#include "engine/core/Scene.h"

namespace engine {
struct Touch;
}

namespace Veyrun {

class UIStoryTeller : public engine::Scene {
public:
    static constexpr const char* kFont = "fonts/antecessor.ttf";

    bool init() override;

    // Adds the i-th narration line (i from 1): it appears 1 + (i - 1) x 6 s after creation,
    // holds 3 s, then drifts up off the screen while it fades.
    void addText(const std::string& text, int i);
    // Adds every line of `prefix` + i in the "stories" texts, from 1 up to the first missing
    // one; returns that first missing index.
    int addLines(const std::string& prefix);
    // Stops all sound and lets the screen go dark again.
    static void prepareTransition();

    bool isSkipArmed() const { return skipArmed_; }

protected:
    virtual void skipStory() = 0;
    virtual void initConcrete() = 0;

    // True once: the scene leaves by its timer or by a skip, never both.
    bool beginLeaving();

private:
    bool touchDown(const engine::Touch& touch);
    void showSkipHint();

    bool skipArmed_ = false;
    bool leaving_ = false;
};

}  // namespace Veyrun
