/*
 * Feeds the ending's lines to the story teller it derives from and leaves for the main menu,
 * either on a timer or when skipped.
 */
#include "Classes/menus/UIFinish.h"

#include "Classes/menus/UIMainMenu.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"

namespace Veyrun {

UIFinish* UIFinish::createScene() {
    return create();
}

UIFinish* UIFinish::createSceneForStory(const std::string& story) {
    UserData& data = UserData::getInstance();
    // Made current first, because `storyFinished` acts on the current story.
    data.setCurrentStory(story, UIMainMenu::storyOrderInSky(story));
    data.storyFinished();
    return create();
}

UIFinish* UIFinish::create() {
    return engine::createObject<UIFinish>();
}

void UIFinish::initConcrete() {
    setName("finish");
    // The story just finished: the current one is cleared when a story ends.
    const int n = addLines(UserData::getInstance().getLastStoryFinished() + "_finish_");
    // The wait grows by 6 s per line: an `n` of 3 gives 16 s.
    scheduleOnce([this](float) { toMainMenu(); }, 10.0f + (n - 2) * 6.0f, "start");
}

void UIFinish::skipStory() {
    toMainMenu();
}

void UIFinish::toMainMenu() {
    // Timer and skip both end here; this check keeps a refused call from replacing the scene
    // again.
    if (!beginLeaving()) {
        return;
    }
    prepareTransition();
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(0.5f, UIMainMenu::createSceneGameOver(), {51, 43, 62}));
}

}  // namespace Veyrun
