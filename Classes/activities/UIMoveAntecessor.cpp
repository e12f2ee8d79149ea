/*
 * Drives the prologue journey as a small state machine on entryCount_, which onEnter reads each
 * time the scene comes to the stage. Pushing a dialogue and returning from it causes a fresh
 * entry, so closing a dialogue needs no callback of its own. initActivity strips the map and
 * schedules the first dialogue, and moveOutcome starts the inherited walk, raises the count and
 * schedules the second. Both the entry after that dialogue and a missing dialogue end in
 * toMigration, which lets the journey end just once.
 */
#include "Classes/activities/UIMoveAntecessor.h"

#include "Classes/menus/UIMessagePrologue.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/SceneRegistry.h"
#include "Classes/shell/Translation.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/TransitionFade.h"
#include "engine/extras/SkeletonNode.h"
#include "engine/render/NodeCapture.h"

namespace Veyrun {

namespace {

struct Voice {
    const char* line;
    // The activity of the character who speaks: the story names them.
    const char* speaker;
    bool animated;
};

// The first dialogue: Lothia alone.
const char* const kFirstVoices[] = {"tesna_antecessor_long_4", "tesna_antecessor_long_1",
                                    "tesna_antecessor_long_6"};
// The second: Egtuede (no animated portrait) and Lothia by turns, Lothia after the fourth page.
const Voice kSecondVoices[] = {{"kolvi_antecessor_long_2", "move", false},
                               {"tesna_antecessor_5", "mentor", true},
                               {"kolvi_antecessor_long_10", "move", false},
                               {"tesna_antecessor_long_7", "mentor", true}};
const Voice kLaterVoice{"", "mentor", true};

// The pages prefix + 1, prefix + 2, ... up to the first key without a text.
std::vector<std::string> pagesOf(const std::string& prefix) {
    std::vector<std::string> pages;
    // Numbering starts at 1 and must have no gap: with texts for 1, 2 and 4 the list ends after
    // two pages. A lookup that gives back its own key counts as a missing text.
    for (int i = 1;; ++i) {
        const std::string key = prefix + std::to_string(i);
        std::string text = Translation::create(key, "stories");
        if (text == key) {
            return pages;
        }
        pages.push_back(std::move(text));
    }
}

}  // namespace

// --- build ---

UIMoveAntecessor* UIMoveAntecessor::createScene() {
    return create();
}

UIMoveAntecessor* UIMoveAntecessor::create() {
    return engine::createObject<UIMoveAntecessor>();
}

void UIMoveAntecessor::initConcrete() {
    UIMove::initConcrete();
    setName("moveAntecessor");
}

void UIMoveAntecessor::initActivity() {
    UIMove::initActivity();
    activityName_ = "move";
    hideBack();

    engine::Node* map = getMap();
    // Blocked camps and their block nodes stay in the tree and are merely made invisible, so
    // lookups by name still find them.
    for (const auto& camp : Group::getInstance().getCamps()) {
        if (!camp->isBlocked()) {
            continue;
        }
        for (const std::string& name : {camp->getName(), camp->getName() + "_block"}) {
            if (engine::Node* node = map->getChildByName(name)) {
                node->setVisible(false);
            }
        }
    }

    if (engine::Node* info = getHudChild("infoClipper")) {
        engine::Director::getInstance().getTouchDispatcher().removeListenersForNode(info, true);
        info->setVisible(false);
    }
    AudioRepository::getInstance().campAmbient("plain");
    // The answer of prologue1 is not needed here: without pages no scene is pushed, so there is no
    // second entry and no hop, and the player can choose a camp straight away.
    scheduleOnce([this](float) { prologue1(); }, 0.5f, "lothia1");
}

void UIMoveAntecessor::hideBack() {
    if (engine::Node* back = getHudChild("back")) {
        // A fade-in still running would show it again on its first step.
        back->stopAllActionsByTag(kPopulateTag);
        back->setVisible(false);
    }
}

// The base brings the interface in first; hiding "back" before that call would be undone by it.
void UIMoveAntecessor::populateUI() {
    UIMove::populateUI();
    hideBack();
}

// --- open ---

void UIMoveAntecessor::onEnter() {
    // Only the engine's own entry: no bounce of "run", no first check, no tutorial.
    engine::Scene::onEnter();
    // Only the first entry moves the count on from here. The return from the first dialogue leaves
    // it at 1, and the step to 2 belongs to moveOutcome, so the journey cannot end before a camp
    // has been chosen and "run" held.
    if (entryCount_ == 0) {
        entryCount_ = 1;
        return;
    }
    if (entryCount_ == 1) {
        engine::Node* hopper = getMap()->getChildByName("camp1");
        if (!hopper) {
            engine::log("UIMoveAntecessor::onEnter - error, no camp1 on the map to show");
            return;
        }
        // Up and down by the same step, so the camp does not drift: on a screen 2000 high it rises
        // 30 and falls 30 within 0.4 s, then rests for 2 s.
        const float step = 0.015f * getContentSize().height;
        hopper->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.2f, {0, step}), engine::MoveBy::create(0.2f, {0, -step}),
             engine::DelayTime::create(2.0f)})));
        return;
    }
    toMigration();
}

// --- the journey ---

void UIMoveAntecessor::moveOutcome() {
    UIMove::moveOutcome();
    // Raised before the dialogue is pushed, because the entry that follows its closing must
    // already find 2 and go on to the migration.
    ++entryCount_;
    scheduleOnce(
        [this](float) {
            // The move has switched input off, and the dialogue needs touches to be read.
            engine::Director::getInstance().getTouchDispatcher().setEnabled(true);
            if (engine::Node* figure = getMap()->getChildByName("group")) {
                figure->pause();
            }
            // With nothing to read the dialogue counts as read at once.
            if (!prologue2()) {
                toMigration();
            }
        },
        0.5f, "lothia2");
}

// Adds a text, a name, a voice line and a portrait flag per page, so the message's lists stay
// equally long. Pages past the third get an empty voice line.
bool UIMoveAntecessor::prologue1() {
    const std::vector<std::string> pages = pagesOf("prologue1_");
    if (pages.empty()) {
        return false;
    }
    UIMessagePrologue* message = UIMessagePrologue::createScene();
    for (size_t i = 0; i < pages.size(); ++i) {
        message->addText(pages[i]);
        message->addName(World::getInstance().getMentorName());
        message->addSentence(i < std::size(kFirstVoices) ? kFirstVoices[i] : "");
        message->addAnimated(true);
    }
    // Captured before the push, while this scene is still the one in view, so the map stays
    // visible behind the dialogue.
    message->setBackground(engine::captureNode(this, 1.0f));
    message->show();
    engine::Director::getInstance().pushScene(message);
    return true;
}

bool UIMoveAntecessor::prologue2() {
    const std::vector<std::string> pages = pagesOf("prologue2_");
    if (pages.empty()) {
        return false;
    }
    UIMessagePrologue* message = UIMessagePrologue::createScene();
    // The opening page belongs to a speaker without an animated portrait, so the portrait starts
    // out hidden.
    if (engine::Node* portrait = message->getChildByName("portrait")) {
        portrait->setVisible(false);
        portrait->setOpacity(0);
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        // Index 3 is the last one in the table; a fifth page, index 4, takes the later voice and
        // so the mentor's name.
        const Voice& voice = i < std::size(kSecondVoices) ? kSecondVoices[i] : kLaterVoice;
        message->addSentence(voice.line);
        message->addName(World::getInstance().getNameForActivity(voice.speaker));
        message->addAnimated(voice.animated);
        message->addText(pages[i]);
    }
    message->setBackground(engine::captureNode(this, 1.0f));
    message->show();
    engine::Director::getInstance().pushScene(message);
    return true;
}

void UIMoveAntecessor::toMigration() {
    // The walk would end in back() to a camp: the journey leaves for the migration instead.
    if (!leaveOnce()) {
        return;
    }
    // Ends the scene's own running actions before the food is added and the scene replaced. The
    // check above comes first so that a refused call adds no food.
    stopAllActions();
    Group::getInstance().updateFood(kFoodAfterJourney);
    if (engine::Scene* next = SceneRegistry::open(SceneRegistry::Destination::Migration)) {
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(0.5f, next, {40, 40, 40}));
    }
}

}  // namespace Veyrun
