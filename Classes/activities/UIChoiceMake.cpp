/*
 * Lays out a page for each tool in the world's table and, on refresh, marks its costs against what
 * the group holds. The tool id serves as page name, picture name, translation key and result,
 * which is how a refresh finds the page again and what Group::canMake is asked about. A refresh
 * neither adds nor removes pages.
 */
#include "Classes/activities/UIChoiceMake.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/Translation.h"
#include "engine/extras/PageView.h"

namespace Veyrun {

UIChoiceMake* UIChoiceMake::create() {
    return engine::createObject<UIChoiceMake>();
}

void UIChoiceMake::initConcrete() {
    for (const auto& [id, tool] : World::getInstance().getTools()) {
        engine::Node* page = addOption(id);
        addSprite(page, id);
        engine::Node* board = addPanel(page);
        addLabel(page, Translation::create(id, "base"));
        resetItemPositions(board);
        for (const auto& [resource, count] : tool.resources) {
            addCost(page, resource, count);
        }
        addResult(page, id, 1);
    }
}

void UIChoiceMake::updateItems() {
    const Group& group = Group::getInstance();
    for (const auto& [id, tool] : World::getInstance().getTools()) {
        engine::Node* page = findPage(id);
        if (!page) {
            continue;
        }
        engine::Node* costs = page->getChildByName("costs");
        for (const auto& [resource, count] : tool.resources) {
            // Food is read through its own getter, while other resources are looked up in the
            // inventory under "resource".
            int available =
                resource == "food" ? group.getFood() : group.getInventoryItem("resource", resource);
            updateRequirement2(costs, resource, count, available);
        }
    }
    for (engine::Node* page : getPages()->getPages()) {
        if (!group.canMake(page->getName())) {
            // A page may lack a picture, so the shader is applied only to one that was found.
            if (auto* sprite = page->getChildByName("sprite")) {
                ShaderGrey::getInstance()->apply(sprite);
            }
        }
    }
}

}  // namespace Veyrun
