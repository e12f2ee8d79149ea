/*
 * A polling timer turns pending store notices into slips that hang on the running scene for a few
 * seconds. watch() arms the timer, and each tick calls showNext(), which checks the scene, takes a
 * notice and has create() and init() build the slip. After that the slip needs no one: its own
 * action sequence fades it and takes it off the scene. The node name links the two halves, since
 * showNext() finds a slip still on show by it.
 */
#include "Classes/menus/UIStoreNotice.h"

#include <cstring>  // Required for: std::strcmp

#include "Classes/persistence/UserData.h"
#include "Classes/shell/Translation.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"

namespace Veyrun {

namespace {

const char* const kFont = "fonts/antecessor.ttf";
const char* const kName = "storeNotice";
const engine::Color4B kPanel{247, 241, 212, 235};
const engine::Color4B kPanelText{72, 38, 11, 255};
constexpr float kFontSize = 44.0f;
constexpr int kOnTop = 10000;

// The watcher's target: a key, never dereferenced.
const char kWatcher = 0;

}  // namespace

UIStoreNotice* UIStoreNotice::create(const std::string& text, float width) {
    auto* notice = new UIStoreNotice();
    // A slip whose init() failed has not reached autorelease() yet, so it is deleted here by hand.
    if (!notice->init(text, width)) {
        delete notice;
        return nullptr;
    }
    notice->autorelease();
    return notice;
}

bool UIStoreNotice::init(const std::string& text, float width) {
    setName(kName);
    setCascadeOpacityEnabled(true);
    auto* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    if (label == nullptr) {
        engine::log("UIStoreNotice::init - error, font %s not found", kFont);
        return false;
    }
    label->setName("text");
    label->setTextColor(kPanelText);
    // Set before the size is read below, so the height counts the wrapped lines. At a width of
    // 1000 the text wraps at 840 inside a panel of 920, which leaves 40 on each side.
    label->setMaxLineWidth(width * 0.84f);
    const engine::Size textSize = label->getContentSize();
    const float height = textSize.height + kFontSize * 1.2f;
    setContentSize({width * 0.92f, height});
    auto* panel = engine::LayerColor::create(kPanel, width * 0.92f, height);
    panel->setName("panel");
    addChild(panel, 0);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({width * 0.46f, height * 0.5f});
    addChild(label, 1);
    // Both children follow this opacity through the cascade set above, so the slip starts unseen;
    // the sequence then runs 0.4 + 6 + 0.4 = 6.8 s.
    setOpacity(0);
    runAction(engine::Sequence::create(
        {engine::FadeIn::create(kFadeSeconds), engine::DelayTime::create(kShownSeconds),
         engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
    return true;
}

void UIStoreNotice::watch() {
    // The same key for the same target re-arms the one timer: a second call adds none.
    engine::Director::getInstance().getScheduler().schedule([](float) { showNext(); }, &kWatcher,
                                                            0.5f, false, "storeNotice");
}

bool UIStoreNotice::showNext() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // A slip on a transition would go with it; one slip at a time.
    if (scene == nullptr || std::strcmp(scene->getKind(), "TransitionFade") == 0 ||
        scene->getChildByName(kName) != nullptr) {
        return false;
    }
    // Taken only after the checks above, so a tick that cannot show a slip leaves the notice with
    // UserData.
    const UserData::StoreNotice notice = UserData::getInstance().takeStoreNotice();
    if (notice == UserData::StoreNotice::None) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    UIStoreNotice* slip =
        create(Translation::create(UserData::noticeKey(notice), "base"), visible.width);
    if (slip == nullptr) {
        return false;
    }
    // Across the top, below the food bar and the info panel's edge.
    slip->setAnchorPoint({0.5f, 1.0f});
    slip->setPosition({visible.width * 0.5f, visible.height * 0.86f});
    scene->addChild(slip, kOnTop);
    return true;
}

}  // namespace Veyrun
