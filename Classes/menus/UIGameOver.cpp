#include "Classes/menus/UIGameOver.h"

#include <algorithm>  // Required for: std::max, std::min

#include "Classes/menus/UIFinish.h"
#include "Classes/menus/UIMainMenu.h"
#include "Classes/menus/UIStats.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/ScreenFit.h"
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
// Every ending is drawn with the group at its fire in this band of the picture's height,
// fractions from its bottom edge.
constexpr float kSceneBottom = 0.40f;
constexpr float kSceneTop = 0.57f;
// Below the group only ground is drawn, to this fraction of the height: mirrored under the
// picture, it goes on seamlessly.
constexpr float kGroundReach = 0.35f;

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
    // Until `autorelease` nobody else owns the scene, so a failed step deletes it here and the
    // caller gets null.
    if (!scene->init() || !scene->initContent()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

UIGameOver* UIGameOver::createSceneForStory(const std::string& story) {
    // Set before the scene is built, as `initContent` takes the title from the current story.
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

    placeEnding("gui/sprites/ending_" + story + ".jpg", comeback->getBoundingBox().getMinY(),
                0.02f * H + stats->getContentSize().height * stats->getScale());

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

void UIGameOver::placeEnding(const std::string& file, float textsBottom, float cardTop) {
    engine::Sprite* ending = engine::Sprite::create(file);
    if (!ending) {
        engine::log("UIGameOver::initContent - error, no ending picture %s", file.c_str());
        return;
    }
    const engine::Size size = getContentSize();
    const engine::Size drawn = ending->getContentSize();
    // Drawn for the tallest phone, it covers the screen edge to edge: a tablet gets no band at
    // the side, a shorter screen loses sky and ground, never a figure.
    const float scale = ScreenFit::cover(drawn, size);
    const float height = drawn.height * scale;
    // The group at its fire stands in the middle of what the texts and the card leave free. The
    // picture moves down as far as it still covers the screen, and up over its own ground
    // mirrored below it, never as far as the figures.
    const float scene = 0.5f * (kSceneBottom + kSceneTop) * height;
    const float wanted = 0.5f * (textsBottom + cardTop) - scene;
    const float y = std::max(size.height - height, std::min(kGroundReach * height, wanted));
    ending->setAnchorPoint({0.5f, 0.0f});
    ending->setPosition(0.5f * size.width, y);
    ending->setScale(scale);
    // Behind the texts and the card, which are added first.
    addChild(ending, -1, "ending");
    if (y > 0) {
        if (engine::Sprite* ground = engine::Sprite::create(file)) {
            ground->setFlippedY(true);
            ground->setAnchorPoint({0.5f, 1.0f});
            ground->setPosition(0.5f * size.width, y);
            ground->setScale(scale);
            addChild(ground, -1, "endingGround");
        }
    }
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
