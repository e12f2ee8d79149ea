// The ending narration of the story last finished; then the main menu, which shows the grade.
//
//   director.replaceScene(engine::TransitionFade::create(0.5f, UIFinish::createScene(),
//                                                        {51, 43, 62}));
#pragma once

#include "Classes/menus/UIStoryTeller.h"

namespace Veyrun {

class UIFinish : public UIStoryTeller {
public:
    static UIFinish* createScene();
    static UIFinish* create();
    // The ending of `story`, recorded as the story just finished (development entries; this
    // also unlocks the next story, as finishing it would).
    static UIFinish* createSceneForStory(const std::string& story);

protected:
    void initConcrete() override;
    void skipStory() override;

private:
    void toMainMenu();
};

}  // namespace Veyrun
