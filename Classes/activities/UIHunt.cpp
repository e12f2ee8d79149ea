/*
 * Plans a hunt and hands it to a separate scene pushed on top of this one. The party size lives in
 * the choice panel and is read through getNumHunters wherever costs, checks or texts depend on it.
 * Setting out creates the ground, equips the party, raises returningFromHunt_ and pushes the
 * ground; when this scene enters the stage again, that flag makes it finish the activity. The
 * result comes back through Group::getLastHunted, not from the ground directly.
 */
#include "Classes/activities/UIHunt.h"

#include "Classes/activities/UIChoiceHunt.h"
#include "Classes/activities/UIHuntScreen.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Translation.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TransitionFade.h"

namespace Veyrun {

UIHunt* UIHunt::create() {
    return engine::createObject<UIHunt>();
}

// --- build ---

void UIHunt::initActivityConcrete() {
    activityName_ = "hunt";
    addCharacter("hunt", {0.0f, 0.5f}, {-0.2f, 0.0f}, true);
}

UIChoice* UIHunt::createChoice() {
    UIChoiceHunt* choice = UIChoiceHunt::create();
    // The panel reports a change of party through this callback, which captures this scene, so the
    // scene must outlive any call the panel makes.
    choice->setHuntersChanged([this] { updateNumHunters(); });
    return choice;
}

UIChoiceHunt* UIHunt::getHuntPanel() const {
    return dynamic_cast<UIChoiceHunt*>(getChoicePanel());
}

int UIHunt::getNumHunters() const {
    UIChoiceHunt* choice = getHuntPanel();
    // Without a hunt panel the smallest party is assumed, so callers get a valid party size in
    // either case.
    return choice ? choice->getNumHunters() : UIChoiceHunt::kSmallestParty;
}

// One animal needs a separate entry per party size: "deer" with 3 hunters gives "deer_hunters3".
// Writing and reading the map both go through here, so the format can change in one place.
std::string UIHunt::lossesKey(const std::string& animal, int hunters) {
    return animal + "_hunters" + std::to_string(hunters);
}

// Table amounts are per hunter, so each is multiplied by the party: 2 food each for 3 hunters
// reads "-6". An unknown animal gives an empty text.
std::string UIHunt::lossesText(const std::string& id, int hunters) {
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(id);
    if (found == animals.end()) {
        return "";
    }
    std::string text;
    if (found->second.food != 0) {
        text += "-" + std::to_string(hunters * found->second.food) + " " +
                Translation::create("food", "base") + "\n";
    }
    for (const auto& [tool, count] : found->second.huntTools) {
        text +=
            "-" + std::to_string(hunters * count) + " " + Translation::create(tool, "base") + "\n";
    }
    return text;
}

void UIHunt::createOptions() {
    const Camp* camp = Group::getInstance().getCurrentCamp();
    if (!camp) {
        return;
    }
    for (const auto& [animal, count] : camp->getHerds()) {
        if (count < 1) {
            continue;
        }
        // Texts for every party size are made in advance, so changing the party only selects
        // another key.
        for (int party = UIChoiceHunt::kSmallestParty; party <= UIChoiceHunt::kLargestParty;
             ++party) {
            lossesByChoice_[lossesKey(animal, party)] = lossesText(animal, party);
        }
    }
}

void UIHunt::updateOptions() {
    if (UIChoice* choice = getChoicePanel()) {
        choice->updateItems();
    }
    if (foodBarUpdateRequirement) {
        foodBarUpdateRequirement(getFoodRequirement());
    }
}

void UIHunt::updateNumHunters() {
    if (foodBarUpdateRequirement) {
        foodBarUpdateRequirement(getFoodRequirement());
    }
    // The icons flown for the old party no longer apply.
    resetConsumedReqs();
}

// --- the choice ---

bool UIHunt::choicePossible() {
    return Group::getInstance().canHunt(choice_, getNumHunters());
}

// The need grows with the party: 4 hunters at 2 food each return 8. No choice yet, or an animal
// absent from the table, returns 0.
int UIHunt::getFoodRequirement() const {
    if (choice_.empty()) {
        return 0;
    }
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(choice_);
    return found == animals.end() ? 0 : getNumHunters() * found->second.food;
}

engine::Node* UIHunt::getChoiceRequirementsNode() {
    engine::Node* page = getChoicePage();
    if (!page) {
        return nullptr;
    }
    // The page has a costs node per party size, named "costs_" and the number; the visible one is
    // taken as the current party's. If none is visible the result is null.
    for (int party = UIChoiceHunt::kSmallestParty; party <= UIChoiceHunt::kLargestParty; ++party) {
        engine::Node* costs = page->getChildByName("costs_" + std::to_string(party));
        if (costs && costs->isVisible()) {
            return costs;
        }
    }
    return nullptr;
}

engine::Node* UIHunt::getChoiceOutputNode() {
    return nullptr;  // the outcome is a text: nothing flies into the info panel
}

// --- setting out ---

void UIHunt::runActivity() {
    Group& group = Group::getInstance();
    const Camp* camp = group.getCurrentCamp();
    const int herd = camp ? camp->getNumAnimals(choice_) : 0;
    const int hunters = getNumHunters();
    // Nothing is spent for a ground that cannot open (no animal left to hunt).
    UIHuntScreen* ground = UIHuntScreen::createScene(herd, hunters, choice_);
    if (!ground) {
        engine::log("UIHunt::runActivity - error, no hunting ground for %s", choice_.c_str());
        // No scene is pushed on this path and the activity is not finished, so touches are
        // switched on here, or the player could be left without input.
        engine::Director::getInstance().getTouchDispatcher().setEnabled(true);
        return;
    }
    // Equipping comes after the ground is known to exist, and the flag is raised before the push
    // so that it is already set when this scene next enters.
    group.prepareHunt(choice_, hunters);
    returningFromHunt_ = true;
    AudioRepository::getInstance().stop();
    engine::Director::getInstance().pushScene(
        engine::TransitionFade::create(0.5f, ground, {40, 40, 40}));
}

// --- coming back ---

void UIHunt::onEnter() {
    // The base class enters while the flag is still up, so a first action started from there is
    // skipped. The flag is lowered before finishing, so a later entry does not finish the same
    // hunt twice.
    UIPageActivity::onEnter();
    if (returningFromHunt_) {
        returningFromHunt_ = false;
        finishActivity();
    }
}

void UIHunt::runFirstAction() {
    // Back from the ground the finishing sequence's food bar brings the food check: a second
    // check here would migrate twice when the hunt ate the last food.
    if (returningFromHunt_) {
        return;
    }
    UIPageActivity::runFirstAction();
}

void UIHunt::updateChangeTexts() {
    const int taken = Group::getInstance().getLastHunted();
    if (taken != 0) {
        // One animal uses the plain name and more use the plural key: 3 of "deer" looks up
        // "deer_plural".
        gainsText_ = std::to_string(taken) + " " +
                     Translation::create(taken == 1 ? choice_ : choice_ + "_plural", "base");
    } else {
        gainsText_ = Translation::create("huntFail", "base");
    }
    // A lookup with find leaves the map untouched when the key is missing, and the loss text is
    // then empty.
    auto losses = lossesByChoice_.find(lossesKey(choice_, getNumHunters()));
    lossesText_ = losses == lossesByChoice_.end() ? "" : losses->second;
}

}  // namespace Veyrun
