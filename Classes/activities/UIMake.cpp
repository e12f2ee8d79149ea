/*
 * Offers the tools of the World's table as choices and has the Group make the one in view.
 * createOptions writes the cost and gain texts under the tool's id, and choice_ carries such an id
 * to the check, the food preview and the making.
 */
#include "Classes/activities/UIMake.h"

#include "Classes/activities/UIChoiceMake.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Translation.h"

namespace Veyrun {

UIMake* UIMake::create() {
    return engine::createObject<UIMake>();
}

void UIMake::initActivityConcrete() {
    activityName_ = "make";
    if (World::getInstance().getSpecies() == "antecessor") {
        addCharacter("make", {0.0f, 0.5f}, {-0.3f, 0.1f}, true);
    } else {
        addCharacter("make_zoom", {0.0f, 0.5f}, {-0.2f, 0.1f}, true);
    }
    Group::getInstance().setMakeDone(finishCallback());
}

UIChoice* UIMake::createChoice() {
    return UIChoiceMake::create();
}

std::string UIMake::lossesText(const std::string& id) {
    const auto& tools = World::getInstance().getTools();
    auto found = tools.find(id);
    // An id the table lacks gives an empty text, while a tool taking 2 of one resource and 1 of
    // another gives two lines, one starting with "-2" and one with "-1".
    if (found == tools.end()) {
        return "";
    }
    std::string text;
    for (const auto& [resource, count] : found->second.resources) {
        text += "-" + std::to_string(count) + " " + Translation::create(resource, "base") + "\n";
    }
    return text;
}

std::string UIMake::gainsText(const std::string& id) {
    return "+1 " + Translation::create(id, "base");
}

void UIMake::createOptions() {
    for (const auto& [id, tool] : World::getInstance().getTools()) {
        lossesByChoice_[id] = lossesText(id);
        gainsByChoice_[id] = gainsText(id);
    }
}

void UIMake::updateOptions() {
    // The texts stay as createOptions wrote them; just the panel, if there is one, is refreshed.
    if (UIChoice* choice = getChoicePanel()) {
        choice->updateItems();
    }
}

void UIMake::runActivity() {
    Group::getInstance().make(choice_);
}

bool UIMake::choicePossible() {
    return Group::getInstance().canMake(choice_);
}

int UIMake::getFoodRequirement() const {
    const auto& tools = World::getInstance().getTools();
    auto found = tools.find(choice_);
    if (found == tools.end()) {
        return 0;
    }
    auto food = found->second.resources.find("food");
    return food == found->second.resources.end() ? 0 : food->second;
}

void UIMake::activityFeel(const int& percentage) {
    // Acts at multiples of 7, so 0, 7 and 14 pass and the values between them do nothing.
    if (percentage % 7 == 0) {
        AudioRepository::getInstance().acting("make");
        startShake(0.2f, 5, 10);
    }
}

}  // namespace Veyrun
