// The opening narration of the current story; then, through the loading screen, the camp (or,
// in the story "antecessor1", the prologue journey).
//
//   director.replaceScene(engine::TransitionFade::create(0.5f, UIIntro::createScene(),
//                                                        {51, 43, 62}));
#pragma once

#include "Classes/menus/UIStoryTeller.h"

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
    int getNext() const { return next_; }

protected:
    void initConcrete() override;
    void skipStory() override;

private:
    void toLoadScreen();
    void toCamp();
    void toPrologue();

    int next_ = Nowhere;
    bool moved_ = false;
};

}  // namespace Veyrun
