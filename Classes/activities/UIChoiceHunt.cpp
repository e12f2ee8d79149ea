/*
 * Builds one page per herd of the current camp and keeps the pages in step with the chosen party.
 * The costs of all party sizes are laid out once, in overlays lying on one another, so a change of
 * party only switches which overlay and how many hunters are visible. The pages share numHunters_:
 * a touch on one board changes it and refreshes them all through updateItems. Nodes are found
 * again by name ("costs_2", "size", "hunter_1"), so building and refreshing must agree on those
 * names. A herd whose count falls to zero loses its page through leave.
 */
#include "Classes/activities/UIChoiceHunt.h"

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Button.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/extras/PageView.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

std::string costsName(int party) {
    return "costs_" + std::to_string(party);
}

// The board grows with taller screens but stays within the page, as on the other panels.
float boardScale(const engine::Node* board, float width) {
    const float percentage = UserData::getInstance().getHeightPercentage();
    // The inverse of the height percentage, capped by the width: at 0.8 a board 900 wide would
    // take 1.25 and reach 1125; on a width of 980 it gets 980 / 900, about 1.09, instead. A
    // percentage of zero or less gives 1.
    float scale = percentage > 0 ? 1.0f / percentage : 1.0f;
    const float boardWidth = board->getContentSize().width;
    if (boardWidth > 0 && width > 0 && boardWidth * scale > width) {
        scale = width / boardWidth;
    }
    return scale;
}

}  // namespace

UIChoiceHunt* UIChoiceHunt::create() {
    return engine::createObject<UIChoiceHunt>();
}

// --- words ---

std::string UIChoiceHunt::herdSizeWord(int count) {
    // Tested from the largest threshold down, so the first match wins: 6 fails 10 and 7 and gives
    // "midHerd". One animal, zero or a negative count falls through to the empty word.
    if (count >= 10) {
        return "hugeHerd";
    }
    if (count >= 7) {
        return "largeHerd";
    }
    if (count >= 5) {
        return "midHerd";
    }
    if (count >= 2) {
        return "smallHerd";
    }
    return "";
}

std::string UIChoiceHunt::herdDescription(const std::string& animal, int count) {
    // The one rhino of that story has a name of its own.
    if (animal == "woollyRhino" && World::getInstance().getId() == "neanderthal2") {
        return Translation::create("mightySerkos", "base");
    }
    std::string text;
    const std::string word = herdSizeWord(count);
    if (!word.empty()) {
        text = Translation::create(word, "base") + " ";
    }
    // The plural is a translation key of its own, the id plus "_plural". Three animals give the
    // "smallHerd" text, a space and the plural; a single one gives just its name.
    return text + Translation::create(count < 2 ? animal : animal + "_plural", "base");
}

// --- pages ---

void UIChoiceHunt::initConcrete() {
    const Camp* camp = Group::getInstance().getCurrentCamp();
    if (!camp) {
        return;
    }
    const auto& animals = World::getInstance().getAnimals();
    for (const auto& [id, count] : camp->getHerds()) {
        auto found = animals.find(id);
        // Herds already empty and animals the story does not define get no page, and updateItems
        // passes over them when findPage returns nothing.
        if (count < 1 || found == animals.end()) {
            continue;
        }
        const Animal& animal = found->second;
        engine::Node* page = addOption(id);
        addRawSprite(page, "gui/sprites/" + id);
        // The panel comes before the costs and the hunters because addPanel also creates the
        // "costs_" and "size" overlays they are put into.
        engine::Node* board = addPanel(page);
        fitSpriteAboveBoard(page, animal.anchorY);
        addLabel(page, herdDescription(id, count));
        for (int party = kSmallestParty; party <= kLargestParty; ++party) {
            // The cost cursor is shared by the overlays. Without this reset the icons of the
            // second party would carry on where those of the first ended, instead of lying in the
            // same place.
            resetItemPositions(board);
            engine::Node* costs = page->getChildByName(costsName(party));
            // Costs are per hunter: an animal with a food value of 3 costs 6, 9 or 12 food for
            // parties of 2, 3 and 4. updateItems works out the same products, so the two must
            // change together.
            addCost(costs, "food", party * animal.food);
            for (const auto& [tool, perHunter] : animal.huntTools) {
                addCost(costs, tool, party * perHunter);
            }
        }
        addHunters(page, board);
        addHint(page, board);
    }
}

engine::Node* UIChoiceHunt::addPanel(engine::Node* page) {
    auto* panel = engine::Sprite::createWithSpriteFrameName("strategy.png");
    if (!panel) {
        // Without its picture the board still holds the icons, so the page stays usable.
        panel = engine::Sprite::create();
        panel->setContentSize({900, 500});
    }
    // The scale is set before the labels and overlays are made, as the label sizes are worked out
    // from panel->getScaleY().
    panel->setScale(boardScale(panel, page->getContentSize().width * 0.98f));
    panel->setAnchorPoint({0.5f, 0.0f});
    panel->setPositionNormalized({0.5f, 0.0f});
    panel->setCascadeOpacityEnabled(true);
    page->addChild(panel, -100, "panel");
    // A touch on the board cycles the party's size; a leaving page's board takes none.
    engine::Button* button = engine::Button::cover(panel);
    button->onPress = [this, page](const engine::Touch& touch) {
        if (page->getTag() == kLeavingTag || !isOnPanel(touch)) {
            return false;
        }
        numHunters_ = numHunters_ >= kLargestParty ? kSmallestParty : numHunters_ + 1;
        // The pages are refreshed before the callback runs, so a listener finds the new party
        // already shown on the boards.
        updateItems();
        if (huntersChanged_) {
            huntersChanged_();
        }
        return true;
    };
    for (int party = kSmallestParty; party <= kLargestParty; ++party) {
        // The overlays are children of the page, not of the panel, which is why the other methods
        // look them up on the page. Order 0 keeps them above the panel at -100.
        page->addChild(overlayLike(panel), 0, costsName(party));
    }
    if (auto* cost = boardLabel(Translation::create("cost", "base"), 45,
                                TypeScale::worldScale(page) * panel->getScaleY())) {
        cost->setAnchorPoint({0.0f, 0.0f});
        cost->setPositionNormalized({0.1f, 0.65f});
        panel->addChild(cost);
    }
    page->addChild(overlayLike(panel), 0, "size");
    if (auto* party = boardLabel(Translation::create("groupSize", "base"), 45,
                                 TypeScale::worldScale(page) * panel->getScaleY())) {
        party->setAnchorPoint({1.0f, 0.0f});
        party->setPositionNormalized({0.9f, 0.65f});
        panel->addChild(party);
    }
    return panel;
}

void UIChoiceHunt::addCost(engine::Node* node, const std::string& id, int amount) {
    if (node) {
        addItem(node, id, amount, costOrigin_, costCursor_, 1.0f);
    }
}

// Creates the largest party at once; updateItems then hides the hunters beyond numHunters_. A
// hunter whose picture is not found is left out, and the refresh copes with the gap.
void UIChoiceHunt::addHunters(engine::Node* page, engine::Node* board) {
    engine::Node* size = page->getChildByName("size");
    if (!size) {
        return;
    }
    const std::string frame = "hunter1_" + World::getInstance().getSpecies() + ".png";
    const engine::Size boardSize = board->getContentSize();
    for (int h = 1; h <= kLargestParty; ++h) {
        auto* hunter = engine::Sprite::createWithSpriteFrameName(frame);
        if (!hunter) {
            continue;
        }
        hunter->setAnchorPoint({0.0f, 1.0f});
        hunter->setScale(0.7f);
        // Measured after scaling, so the spacing follows the drawn size. On a 900 by 500 board
        // with a box of 100 by 140, hunter 1 stands at (540, 320) and hunter 2 at (600, 250).
        const engine::Size box = hunter->getBoundingBox().size;
        // Side by side from 60 % of the board; odd hunters stand half a hunter higher.
        hunter->setPosition(
            0.6f * boardSize.width + static_cast<float>(h - 1) * 0.6f * box.width,
            0.5f * boardSize.height + static_cast<float>(h % 2) * 0.5f * box.height);
        size->addChild(hunter, 0, "hunter_" + std::to_string(h));
    }
}

void UIChoiceHunt::addHint(engine::Node* page, engine::Node* board) {
    auto* arrow = engine::Sprite::createWithSpriteFrameName("arrow.png");
    if (!arrow) {
        return;
    }
    arrow->setScale(0.6f);
    arrow->setRotation(270);
    arrow->setAnchorPoint({0.5f, 0.0f});
    arrow->setPositionNormalized({0.5f, 0.1f});
    page->addChild(arrow);
    const float nudge = board->getContentSize().height * 0.01f;
    // The two moves cancel out, so the arrow comes back to its place on each round of 1.3 seconds
    // and does not drift however long the page stays open.
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(1.0f), engine::MoveBy::create(0.1f, {0, -nudge}),
         engine::MoveBy::create(0.2f, {0, nudge})})));
}

// --- refreshing ---

void UIChoiceHunt::updateItems() {
    const Group& group = Group::getInstance();
    const Camp* camp = group.getCurrentCamp();
    if (!camp) {
        return;
    }
    const auto& animals = World::getInstance().getAnimals();
    for (const auto& [id, count] : camp->getHerds()) {
        engine::Node* page = findPage(id);
        auto found = animals.find(id);
        if (!page || found == animals.end()) {
            continue;
        }
        // The herd is still listed with a count of zero, which is how a page learns that it must
        // go. The rest of the refresh is skipped for it.
        if (count < 1) {
            leave(page);
            continue;
        }
        const Animal& animal = found->second;
        if (engine::Node* size = page->getChildByName("size")) {
            for (int h = 1; h <= kLargestParty; ++h) {
                if (engine::Node* hunter = size->getChildByName("hunter_" + std::to_string(h))) {
                    hunter->setVisible(h <= numHunters_);
                }
            }
        }
        for (int party = kSmallestParty; party <= kLargestParty; ++party) {
            engine::Node* costs = page->getChildByName(costsName(party));
            if (!costs) {
                continue;
            }
            if (party != numHunters_) {
                // Put away with their blinks stopped and shown whole, and open to being marked
                // again, so the marks blink when this party is chosen again.
                for (engine::Node* icon : costs->getChildren()) {
                    icon->stopAllActions();
                    icon->setVisible(true);
                    icon->setTag(engine::Node::kInvalidTag);
                }
                costs->setVisible(false);
                continue;
            }
            costs->setVisible(true);
            updateRequirement2(costs, "food", party * animal.food, group.getFood());
            for (const auto& [tool, perHunter] : animal.huntTools) {
                updateRequirement2(costs, tool, party * perHunter,
                                   group.getInventoryItem("tool", tool));
            }
        }
        // The picture may be missing or be a node without a program state; such a page keeps its
        // costs up to date and only goes without the greying.
        auto* sprite = dynamic_cast<engine::ProgramStateHolder*>(page->getChildByName("sprite"));
        if (!sprite) {
            continue;
        }
        // Asked for the chosen party, not for the animal alone, so the same herd can be in colour
        // for two hunters and grey for four. Clearing the state undoes an earlier greying.
        if (group.canHunt(id, numHunters_)) {
            sprite->setProgramState(nullptr);
        } else {
            ShaderGrey::getInstance()->apply(page->getChildByName("sprite"));
        }
    }
}

void UIChoiceHunt::leave(engine::Node* page) {
    // A page already leaving is not removed twice (a refresh or a board touch during its exit).
    if (page->getTag() == kLeavingTag) {
        return;
    }
    page->setTag(kLeavingTag);
    engine::Node* panel = page->getChildByName("panel");
    // The page rises by the drawn height of its board, scale included. Without a panel it stays in
    // place for the half second and is then removed all the same.
    const float height = panel ? panel->getBoundingBox().size.height : 0;
    page->runAction(
        engine::Sequence::create({engine::Ease::backIn(engine::MoveBy::create(0.5f, {0, height})),
                                  engine::CallFunc::create([this, page] { removeOption(page); })}));
}

}  // namespace Veyrun
