// The opening narration of the current story; then, through the loading screen, the camp (or,
// in the story "antecessor1", the prologue journey). The story is known here, so once the
// menu has gone the intro asks the texture cache for every picture the loading screen will
// count: they decode while the lines are told, and the intro holds those that arrived until it
// goes, so the loading screen's clean-up keeps them and finds them ready. The loading screen
// still counts them in its own order.
//
//   director.replaceScene(engine::TransitionFade::create(0.5f, UIIntro::createScene(),
//                                                        {51, 43, 62}));
#pragma once

#include <vector>  // Required for: the pictures asked for early

#include "Classes/menus/UIStoryTeller.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
}

namespace Veyrun {

class UIIntro : public UIStoryTeller {
public:
    enum Next { Nowhere = 0, Camp = 1, Prologue = 2 };

    static constexpr const char* kPrologueStory = "antecessor1";

    static UIIntro* createScene();
    static UIIntro* create();
    // The intro of `story` as the current story (development entries).
    static UIIntro* createSceneForStory(const std::string& story);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    int getNext() const { return next_; }
    // True once the story's pictures were asked for.
    bool hasAskedForPictures() const { return askedForPictures_; }

protected:
    void initConcrete() override;
    void skipStory() override;

private:
    void toLoadScreen();
    void toCamp();
    void toPrologue();
    void askForPictures();

    int next_ = Nowhere;
    bool moved_ = false;
    bool askedForPictures_ = false;
    std::vector<engine::RefPtr<engine::Texture2D>> early_;  // arrived while the lines are told
};

}  // namespace Veyrun
