/*
 * Fills the panel from the current camp's areas and later compares their costs with what the group
 * holds. initConcrete makes the pages and icons once; updateItems adds no icons, it marks the
 * missing ones and greys pictures. Without a current camp both do nothing.
 */
#include "Classes/activities/UIChoiceGather.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/ShaderGrey.h"
#include "engine/extras/PageView.h"

namespace Veyrun {

UIChoiceGather* UIChoiceGather::create() {
    return engine::createObject<UIChoiceGather>();
}

void UIChoiceGather::initConcrete() {
    const Camp* camp = Group::getInstance().getCurrentCamp();
    if (!camp) {
        return;
    }
    const auto& areas = World::getInstance().getAreas();
    for (const std::string& id : camp->getAreas()) {
        auto found = areas.find(id);
        if (found == areas.end()) {
            continue;
        }
        const Area& area = found->second;
        engine::Node* page = addOption(id);
        addSprite(page, id);
        // One reset is enough per page, since costs and results advance separate cursors; it must
        // come before the first icon is added.
        resetItemPositions(addPanel(page));
        // Food goes in first and so heads the cost row; an area that needs none gets no food icon.
        if (area.foodReq != 0) {
            addCost(page, "food", area.foodReq);
        }
        for (const auto& [tool, count] : area.tools) {
            addCost(page, tool, count);
        }
        for (const auto& [resource, count] : area.resources) {
            addResult(page, resource, count);
        }
    }
}

void UIChoiceGather::updateItems() {
    const Group& group = Group::getInstance();
    const Camp* camp = group.getCurrentCamp();
    if (!camp) {
        return;
    }
    const auto& areas = World::getInstance().getAreas();
    for (const std::string& id : camp->getAreas()) {
        auto found = areas.find(id);
        engine::Node* page = findPage(id);
        // An area unknown to the world got no page in initConcrete, so both lookups are checked
        // before use.
        if (found == areas.end() || !page) {
            continue;
        }
        engine::Node* costs = page->getChildByName("costs");
        updateRequirement2(costs, "food", found->second.foodReq, group.getFood());
        for (const auto& [tool, count] : found->second.tools) {
            updateRequirement2(costs, tool, count, group.getInventoryItem("tool", tool));
        }
    }
    // The page's name serves as the area id here, so pages must keep the id they were added under.
    for (engine::Node* page : getPages()->getPages()) {
        if (!group.canGather(page->getName())) {
            if (auto* sprite = page->getChildByName("sprite")) {
                ShaderGrey::getInstance()->apply(sprite);
            }
        }
    }
}

}  // namespace Veyrun
