/*
 * Builds one page for each innovation that is open to the group and keeps those pages in step with
 * the group's list. The innovation id is the page name, the lookup key and the key of
 * builtValues_, so a page and its record have to come and go together. Cost icons and the record
 * are made in one place, buildCosts, and a refresh compares the record with the current values to
 * decide whether the icons must be made anew before they are marked. The refresh works in a fixed
 * order: add pages and mark costs, remove pages, then shade the pictures that remain.
 */
#include "Classes/activities/UIChoiceInnovate.h"

#include <algorithm>  // Required for: std::find_if

#include "Classes/model/Group.h"
#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/Translation.h"
#include "engine/extras/PageView.h"
#include "engine/render/ProgramStateHolder.h"

namespace Veyrun {

namespace {

// The values keep the order of the requirements, so comparing two such vectors notices a changed
// value as well as an added or dropped requirement.
std::vector<int> valuesOf(const Innovation& innovation) {
    std::vector<int> values;
    for (const auto& requirement : innovation.getRequirements()) {
        values.push_back(requirement->getValue());
    }
    return values;
}

}  // namespace

UIChoiceInnovate* UIChoiceInnovate::create() {
    return engine::createObject<UIChoiceInnovate>();
}

bool UIChoiceInnovate::isCounted(const Requirement& requirement) {
    const std::string& type = requirement.getType();
    return type == "resource" || type == "tool" || type == "prey";
}

// A counted kind returns the raw inventory amount, which may be below or above the need: 2 held
// against a need of 3 gives 2. Any other kind gives its full value once completed, otherwise 0.
int UIChoiceInnovate::heldFor(const Requirement& requirement) {
    if (isCounted(requirement)) {
        return Group::getInstance().getInventoryItem(requirement.getType(),
                                                     requirement.getOption());
    }
    return requirement.isCompleted() ? requirement.getValue() : 0;
}

void UIChoiceInnovate::initConcrete() {
    for (const auto& innovation : Group::getInstance().getInnovations()) {
        if (innovation->checkPrerequisites()) {
            addInnovationPage(*innovation);
        }
    }
}

void UIChoiceInnovate::addInnovationPage(const Innovation& innovation) {
    const std::string& id = innovation.getId();
    engine::Node* page = addOption(id);
    addSprite(page, "innovation_" + innovation.getBranch());
    engine::Node* board = addPanel(page);
    addLabel(page, Translation::create(id + "_name", "innovations"));
    resetItemPositions(board);
    buildCosts(page, innovation);
    addTextResult(page, Translation::create(id + "_descr", "innovations"));
}

void UIChoiceInnovate::buildCosts(engine::Node* page, const Innovation& innovation) {
    for (const auto& requirement : innovation.getRequirements()) {
        addCost(page, requirement->getOption(), requirement->getValue());
    }
    // Recording here, straight after the icons are made, keeps the record true for the first build
    // and for each rebuild.
    builtValues_[innovation.getId()] = valuesOf(innovation);
}

// Any difference from the record triggers the rebuild, not just a lower value. If the record was
// 4, 2 and the values are now 3, 2, the icons are remade and 3, 2 is stored.
void UIChoiceInnovate::rebuildCostsIfLowered(engine::Node* page, const Innovation& innovation) {
    // Icons are named after the units they stand for: with fewer units than icons, the marks
    // would miss the icons that are really missing.
    if (builtValues_[innovation.getId()] == valuesOf(innovation)) {
        return;
    }
    engine::Node* costs = page->getChildByName("costs");
    engine::Node* board = page->getChildByName("panel");
    // Both nodes are checked before anything is removed, so an early return leaves the old icons
    // together with their old record, and the next refresh compares again.
    if (!costs || !board) {
        return;
    }
    costs->removeAllChildren();
    resetItemPositions(board);
    buildCosts(page, innovation);
}

void UIChoiceInnovate::updateItems() {
    const Group& group = Group::getInstance();
    // Only the pages there were before this refresh can have just been developed.
    const std::vector<engine::Node*> before = getPages()->getPages();

    for (const auto& innovation : group.getInnovations()) {
        if (!innovation->checkPrerequisites()) {
            continue;
        }
        engine::Node* page = findPage(innovation->getId());
        if (!page) {
            addInnovationPage(*innovation);
            page = findPage(innovation->getId());
        } else {
            rebuildCostsIfLowered(page, *innovation);
        }
        engine::Node* costs = page->getChildByName("costs");
        for (const auto& requirement : innovation->getRequirements()) {
            updateRequirement2(costs, requirement->getOption(), requirement->getValue(),
                               heldFor(*requirement));
        }
    }

    const auto& pending = group.getInnovations();
    // The loop walks the copy, so removeOption can take pages away without disturbing the
    // iteration.
    for (engine::Node* page : before) {
        const std::string id = page->getName();
        bool undeveloped = std::find_if(pending.begin(), pending.end(), [&id](const auto& each) {
                               return each->getId() == id;
                           }) != pending.end();
        if (!undeveloped) {
            // The record goes with its page; left behind, it would describe icons that no longer
            // exist.
            builtValues_.erase(id);
            removeOption(page);
        }
    }
    // Every page left, the appended ones too: a picture is grey exactly while its innovation
    // cannot be developed (a lowered cost can make one possible again).
    for (engine::Node* page : getPages()->getPages()) {
        // The cast yields null for a missing picture and for one that holds no program state, so
        // the second lookup below cannot return null.
        auto* sprite = dynamic_cast<engine::ProgramStateHolder*>(page->getChildByName("sprite"));
        if (!sprite) {
            continue;
        }
        if (group.canInnovate(page->getName())) {
            sprite->setProgramState(nullptr);
        } else {
            ShaderGrey::getInstance()->apply(page->getChildByName("sprite"));
        }
    }
}

}  // namespace Veyrun
