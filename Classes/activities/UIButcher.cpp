/*
 * Runs butchering of the prey in view, either at the cost of tools or with bare hands for less.
 * The choice panel holds the switch between the two ways and reports a change through a callback,
 * upon which the food requirement and the consumed costs are refreshed. A run stores the way in
 * use before it starts, and the change texts read that stored value, so a later switch cannot
 * alter what they report. Texts and food requirement both take their yields from
 * Group::butcheringYield, which keeps them in step.
 */
#include "Classes/activities/UIButcher.h"

#include "Classes/activities/UIChoiceButcher.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Translation.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"

namespace Veyrun {

UIButcher* UIButcher::create() {
    return engine::createObject<UIButcher>();
}

void UIButcher::initActivityConcrete() {
    activityName_ = "butcher";
    bool antecessor = World::getInstance().getSpecies() == "antecessor";
    addCharacter(antecessor ? "butcher" : "butcher_zoom", {0.0f, 0.5f}, {-0.15f, 0.05f}, false);
    // Handed over during set-up, before runActivity can call Group::butcher.
    Group::getInstance().setButcherDone(finishCallback());
}

UIChoice* UIButcher::createChoice() {
    UIChoiceButcher* choice = UIChoiceButcher::create();
    choice->setToolsChanged([this] { updateUseTools(); });
    return choice;
}

UIChoiceButcher* UIButcher::getButcherPanel() const {
    return dynamic_cast<UIChoiceButcher*>(getChoicePanel());
}

bool UIButcher::isUsingTools() const {
    UIChoiceButcher* choice = getButcherPanel();
    // Without a butcher panel the answer is "with tools", the same default as butcheredWithTools_.
    return !choice || choice->isUsingTools();
}

std::string UIButcher::lossesText(const std::string& id, bool withTools) {
    std::string text = "-1 " + Translation::create(id, "base") + "\n";
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(id);
    // An unknown animal still gives the line for the prey itself. With two kinds of tool the text
    // has three lines with tools and one without.
    if (found != animals.end() && withTools) {
        for (const auto& [tool, count] : found->second.butcherTools) {
            text += "-" + std::to_string(count) + " " + Translation::create(tool, "base") + "\n";
        }
    }
    return text;
}

std::string UIButcher::gainsText(const std::string& id, bool withTools) {
    std::string text;
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(id);
    if (found != animals.end()) {
        for (const auto& [resource, count] : Group::butcheringYield(found->second, withTools)) {
            text +=
                "+" + std::to_string(count) + " " + Translation::create(resource, "base") + "\n";
        }
    }
    return text;
}

void UIButcher::createOptions() {
    for (const auto& [id, held] : Group::getInstance().getPreys()) {
        if (held > 0) {
            lossesByChoice_[id] = lossesText(id);
            gainsByChoice_[id] = gainsText(id);
        }
    }
}

void UIButcher::updateOptions() {
    if (UIChoice* choice = getChoicePanel()) {
        choice->updateItems();
    }
}

void UIButcher::updateUseTools() {
    if (foodBarUpdateRequirement) {
        // The requirement depends on the way of butchering, so it is computed afresh after each
        // switch.
        foodBarUpdateRequirement(getFoodRequirement());
    }
    resetConsumedReqs();
}

void UIButcher::runActivity() {
    butcheredWithTools_ = isUsingTools();
    Group::getInstance().butcher(choice_, butcheredWithTools_);
}

void UIButcher::updateChangeTexts() {
    gainsText_ = gainsText(choice_, butcheredWithTools_);
    lossesText_ = lossesText(choice_, butcheredWithTools_);
}

bool UIButcher::choicePossible() {
    return Group::getInstance().canButcher(choice_, isUsingTools());
}

int UIButcher::getFoodRequirement() const {
    const auto& animals = World::getInstance().getAnimals();
    auto found = animals.find(choice_);
    if (found == animals.end()) {
        return 0;
    }
    const Counts yield = Group::butcheringYield(found->second, isUsingTools());
    auto food = yield.find("food");
    // The sign is turned because a requirement is asked for: a yield of 12 food comes back as -12,
    // a gain. A yield without food gives 0.
    return food == yield.end() ? 0 : -food->second;
}

void UIButcher::activityFeel(const int& percentage) {
    // True at 0, 7, 14 and so on up to 98. The two moves cancel out, so each sway ends where it
    // began.
    if (percentage % 7 == 0) {
        AudioRepository::getInstance().acting("butcher");
        float step = getContentSize().width * 0.02f;
        runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.1f, {-step, 0}), engine::MoveBy::create(0.1f, {step, 0})}));
    }
}

engine::Node* UIButcher::getChoiceRequirementsNode() {
    return isUsingTools() ? UIPageActivity::getChoiceRequirementsNode() : nullptr;
}

engine::Node* UIButcher::getChoiceOutputNode() {
    if (isUsingTools()) {
        return UIPageActivity::getChoiceOutputNode();
    }
    // The bare-handed yield has its own overlay on the page; without a page there is nothing to
    // return.
    engine::Node* page = getChoicePage();
    return page ? page->getChildByName("emergencyResult") : nullptr;
}

}  // namespace Veyrun
