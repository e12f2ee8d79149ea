/*
 * Fills the pages of the innovation activity from the Group's innovation list and passes the
 * chosen one back to the Group. The gain and loss texts are kept by innovation id, and choice_
 * holds such an id, so the check, the food preview and the run itself all go by it. The Group is
 * handed the finish callback when the activity is set up.
 */
#include "Classes/activities/UIInnovate.h"

#include "Classes/activities/UIChoiceInnovate.h"
#include "Classes/model/Group.h"
#include "Classes/shell/Translation.h"

namespace Veyrun {

UIInnovate* UIInnovate::create() {
    return engine::createObject<UIInnovate>();
}

void UIInnovate::initActivityConcrete() {
    activityName_ = "innovate";
    addCharacter("innovate_zoom", {0.0f, 0.5f}, {-0.2f, 0.0f}, false);
    Group::getInstance().setInnovateDone(finishCallback());
}

UIChoice* UIInnovate::createChoice() {
    return UIChoiceInnovate::create();
}

std::string UIInnovate::lossesText(const Innovation& innovation) {
    std::string text;
    for (const auto& requirement : innovation.getRequirements()) {
        // Only the counted kinds are taken from the tribe; an innovation or an event stays.
        if (!UIChoiceInnovate::isCounted(*requirement)) {
            continue;
        }
        text += "-" + std::to_string(requirement->getValue()) + " " +
                Translation::create(requirement->getOption(), "base") + "\n";
    }
    return text;
}

void UIInnovate::createOptions() {
    for (const auto& innovation : Group::getInstance().getInnovations()) {
        // Entries are written by id, so a second call overwrites the texts of an innovation still
        // listed instead of adding to them.
        gainsByChoice_[innovation->getId()] = Translation::create("innovDev", "base");
        lossesByChoice_[innovation->getId()] = lossesText(*innovation);
    }
}

void UIInnovate::updateOptions() {
    // An innovation just developed may have lowered the others' costs: the texts follow.
    createOptions();
    if (UIChoice* choice = getChoicePanel()) {
        choice->updateItems();
    }
}

void UIInnovate::runActivity() {
    Group::getInstance().innovate(choice_);
}

bool UIInnovate::choicePossible() {
    return Group::getInstance().canInnovate(choice_);
}

// The cost is that of the first "food" requirement; an innovation without one, or a choice that is
// not in the list, costs 0.
int UIInnovate::getFoodRequirement() const {
    for (const auto& innovation : Group::getInstance().getInnovations()) {
        if (innovation->getId() != choice_) {
            continue;
        }
        for (const auto& requirement : innovation->getRequirements()) {
            if (requirement->getOption() == "food") {
                return requirement->getValue();
            }
        }
        return 0;
    }
    return 0;
}

}  // namespace Veyrun
