/*
 * Connects the gathering activity to the model: the world's area table supplies the costs and
 * yields, and the group does the gathering. Loss and gain texts are prepared per area of the
 * current camp and stored under the area id, the same id that choice_ carries when the activity is
 * checked and run.
 */
#include "Classes/activities/UIGather.h"

#include "Classes/activities/UIChoiceGather.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/AudioRepository.h"
#include "Classes/shell/Translation.h"

namespace Veyrun {

UIGather* UIGather::create() {
    return engine::createObject<UIGather>();
}

void UIGather::initActivityConcrete() {
    activityName_ = "gather";
    addCharacter("gather", {0.0f, 0.5f}, {-0.2f, 0.0f}, false);
    // The callback is handed over during set-up because runActivity only calls Group::gather and
    // does not finish the activity itself.
    Group::getInstance().setGatherDone(finishCallback());
}

UIChoice* UIGather::createChoice() {
    return UIChoiceGather::create();
}

// An unknown area gives an empty text. Otherwise there is one line per cost, food first, and a
// food cost of 0 gets no line.
std::string UIGather::lossesText(const std::string& id) {
    const auto& areas = World::getInstance().getAreas();
    auto found = areas.find(id);
    if (found == areas.end()) {
        return "";
    }
    std::string text;
    if (found->second.foodReq != 0) {
        text += "-" + std::to_string(found->second.foodReq) + " " +
                Translation::create("food", "base") + "\n";
    }
    for (const auto& [tool, count] : found->second.tools) {
        text += "-" + std::to_string(count) + " " + Translation::create(tool, "base") + "\n";
    }
    return text;
}

std::string UIGather::gainsText(const std::string& id) {
    const auto& areas = World::getInstance().getAreas();
    auto found = areas.find(id);
    if (found == areas.end()) {
        return "";
    }
    std::string text;
    for (const auto& [resource, count] : found->second.resources) {
        text += "+" + std::to_string(count) + " " + Translation::create(resource, "base") + "\n";
    }
    return text;
}

void UIGather::createOptions() {
    // Without a current camp there are no areas to describe, and both text maps stay as they are.
    const Camp* camp = Group::getInstance().getCurrentCamp();
    if (!camp) {
        return;
    }
    for (const std::string& area : camp->getAreas()) {
        lossesByChoice_[area] = lossesText(area);
        gainsByChoice_[area] = gainsText(area);
    }
}

void UIGather::updateOptions() {
    if (UIChoice* choice = getChoicePanel()) {
        choice->updateItems();
    }
}

void UIGather::runActivity() {
    Group::getInstance().gather(choice_);
}

bool UIGather::choicePossible() {
    return Group::getInstance().canGather(choice_);
}

int UIGather::getFoodRequirement() const {
    const auto& areas = World::getInstance().getAreas();
    auto found = areas.find(choice_);
    if (found == areas.end()) {
        return 0;
    }
    // A food cost takes precedence over a yield: a cost of 2 with a yield of 5 returns 2, while a
    // cost of 0 with the same yield returns -5. An area with neither returns 0.
    if (found->second.foodReq != 0) {
        return found->second.foodReq;
    }
    auto food = found->second.resources.find("food");
    // Food the area yields shows on the bar as a gain.
    return food == found->second.resources.end() ? 0 : -food->second;
}

void UIGather::activityFeel(const int& percentage) {
    // Only multiples of 15 pass, 0 included: 30 gives sound and shake, 31 gives nothing.
    if (percentage % 15 == 0) {
        AudioRepository::getInstance().acting("gather");
        startShake(0.7f, 3, 8);
    }
}

}  // namespace Veyrun
