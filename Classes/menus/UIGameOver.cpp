#include "Classes/menus/UIGameOver.h"

#include <algorithm>  // Required for: std::max, the picture covering the screen

#include "Classes/menus/UIFinish.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/menus/UIStats.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kCream{247, 241, 212, 255};

engine::Label* creamText(const std::string& text, TypeRole role) {
    engine::Label* label = TypeScale::createLabel(text, role);
    label->setTextColor(kCream);
    // The sunset behind is nearly as light as the text.
    TypeScale::addPlate(label);
    label->setOpacity(0);
    return label;
}

}  // namespace

UIGameOver* UIGameOver::createScene() {
    auto* scene = new UIGameOver();
    if (!scene->init() || !scene->initContent()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

UIGameOver* UIGameOver::createSceneForStory(const std::string& story) {
    UserData::getInstance().setCurrentStory(story, UIMainMenu::storyOrderInSky(story));
    return createScene();
}

bool UIGameOver::initContent() {
    setName("gameOver");
    const engine::Size size = engine::Director::getInstance().getVisibleSize();
    setContentSize(size);
    const float W = size.width;
    const float H = size.height;
    UserData& data = UserData::getInstance();
    const std::string& story = World::getInstance().getId();
    const std::string title = Translation::create(data.getCurrentStory(), "stories");
    // Finished and graded first, both on disk before anything can go wrong or be interrupted.
    data.storyFinished();
    data.recordFinishedGrade();

    const std::string file = "gui/sprites/ending_" + story + ".jpg";
    if (engine::Sprite* ending = engine::Sprite::create(file)) {
        ending->setAnchorPoint({0.0f, 0.0f});
        ending->setPosition(0.0f, 0.0f);
        // The picture covers the screen whatever its shape: as tall as a tall phone (its right
        // side cut), as wide as a tablet (its sky cut, so that its scene stands clear of the
        // statistics card).
        const engine::Size picture = ending->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            ending->setScale(std::max(W / picture.width, H / picture.height));
        }
        addChild(ending, 0, "ending");
    } else {
        engine::log("UIGameOver::initContent - error, no ending picture %s", file.c_str());
    }

    // The first story's picture leaves room on the right.
    const bool right = story == "antecessor1";
    const engine::Vec2 anchor = right ? engine::Vec2(1.0f, 0.5f) : engine::Vec2(0.0f, 0.5f);
    const float x = right ? 0.9f * W : 0.1f * W;
    engine::Label* heading = creamText(title, TypeRole::Title);
    heading->setAnchorPoint(anchor);
    heading->setPosition(x, 0.9f * H);
    addChild(heading, 0, "title");
    engine::Label* comeback =
        creamText(Translation::create("storyFinished", "base"), TypeRole::Body);
    comeback->setAnchorPoint(anchor);
    comeback->setPosition(x, heading->getBoundingBox().getMinY() - 0.05f * H);
    addChild(comeback, 0, "comeback");

    UIStats* stats = UIStats::createFinal();
    if (stats == nullptr) {
        return false;
    }
    stats->setPosition(1.5f * W, 0.02f * H);
    addChild(stats, 1000);
    engine::Node* panel = stats->getChildByName("panel");
    panel->getChildByName("session")->setVisible(false);
    panel->getChildByName("sessionLabel")->setVisible(false);
    for (const char* name : {"global", "globalLabel"}) {
        engine::Node* side = panel->getChildByName(name);
        side->setVisible(true);
        side->setOpacity(255);
    }

    heading->runAction(
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::FadeIn::create(0.5f)}));
    comeback->runAction(
        engine::Sequence::create({engine::DelayTime::create(1.2f), engine::FadeIn::create(0.5f)}));
    stats->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0f),
         engine::Ease::backOut(engine::MoveTo::create(0.8f, {0.5f * W, 0.02f * H}))}));
    scheduleOnce([](float) { AudioRepository::getInstance().playMusic("espiritu"); }, 1.5f,
                 "music");

    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](const engine::Touch& touch) { return touchDown(touch); };
    engine::Director::getInstance().getTouchDispatcher().addListenerWithSceneGraphPriority(listener,
                                                                                           this);
    return true;
}

bool UIGameOver::touchDown(const engine::Touch&) {
    if (left_) {
        return true;
    }
    left_ = true;
    engine::Director& director = engine::Director::getInstance();
    director.getTouchDispatcher().removeAllListeners();
    // A touch before the music began: it must not begin over the narration.
    unschedule("music");
    // Silence this screen's music first: the narration starts its own ambience when created.
    AudioRepository::getInstance().stop();
    director.replaceScene(engine::TransitionFade::create(0.5f, UIFinish::create(), {51, 43, 62}));
    return true;
}

}  // namespace Veyrun
