/*
 * Builds one panel for each obstacle that blocks a camp, parks it off screen and slides it in or
 * out as the chosen option changes. Child names tie the steps together: a panel is found by its
 * block id, its icons through the "reqs" node by item id and index. Icons for items the group
 * lacks blink in grey, and updateRequirement later switches each between missing and held. Whoever
 * changes the option calls hideCurrentOption before showOption, because only the last shown id is
 * remembered.
 */
#include "Classes/activities/UIBlock.h"

#include "Classes/camp/UIBase.h"
#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

// An id that is absent from the counts is held 0 times, so every icon of that requirement starts
// as missing.
int countOf(const Counts& counts, const std::string& id) {
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// A missing item: hidden and shown every half second, in grey.
void markMissing(engine::Node* icon) {
    // Repeats until the icon's actions are stopped, which updateRequirement does before it decides
    // anew.
    icon->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(0.5f),
                                  engine::Show::create(), engine::DelayTime::create(0.5f)})));
    ShaderGrey::getInstance()->apply(icon);
}

// May return null when no label could be created, so callers test the result before placing it.
engine::Label* panelLabel(const std::string& text, TypeRole role, float panelScale,
                          engine::Color4B colour) {
    auto* label = TypeScale::createLabel(text, role, panelScale);
    if (label) {
        label->setTextColor(colour);
    }
    return label;
}

}  // namespace

UIBlock* UIBlock::create() {
    return engine::createObject<UIBlock>();
}

bool UIBlock::init() {
    if (!engine::Node::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    setName("blocks");
    setAnchorPoint({1.0f, 1.0f});
    setPosition(1.75f * visible.width, 0.55f * visible.height);
    // The camps are read only here: one that becomes blocked later gets no panel from this node.
    for (const auto& camp : Group::getInstance().getCamps()) {
        if (camp->isBlocked()) {
            createBlock(camp->getBlock());
        }
    }
    return true;
}

void UIBlock::createBlock(const std::string& id) {
    // Two camps behind one obstacle: one panel, or the second would shadow the first by name.
    if (getChildByName(id)) {
        return;
    }
    // Stands in for an id the world does not know: the panel still appears with its title, but
    // both requirement loops run zero times.
    static const Block kNoCost;
    const auto& blocks = World::getInstance().getBlocks();
    auto found = blocks.find(id);
    const Block& block = found == blocks.end() ? kNoCost : found->second;

    // Shrinks with the height on a wider screen; a taller one is no wider, so it does not grow.
    const float s = UIBase::panelScale();
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("blockPanel.png");
    if (!panel) {
        panel = engine::Sprite::create();
        panel->setContentSize({600, 400});
    }
    panel->setScale(s);
    const engine::Size unscaled = panel->getContentSize();
    const float w = unscaled.width;
    const float h = unscaled.height;
    // Has to precede the awayX() call below, since awayX and nodeLeft both compute from this
    // scaled size. Children of the panel use the unscaled w and h, because the panel's own scale
    // applies to them.
    setContentSize({w * s, h * s});
    panel->setAnchorPoint({0.5f, 0.0f});
    // A panel waits where hideCurrentOption puts it, wholly off screen.
    panel->setPosition(awayX(), 0);
    panel->setCascadeOpacityEnabled(true);
    addChild(panel, 0, id);

    if (auto* title = panelLabel(Translation::create(id, "stories"), TypeRole::Body, s,
                                 {247, 241, 212, 255})) {
        title->enableOutline({47, 25, 7, 255}, 5);
        title->setAnchorPoint({0.0f, 1.0f});
        title->setPosition(0.1f * w, 0.85f * h);
        panel->addChild(title, 0, "title");
    }
    if (auto* cost = panelLabel(Translation::create("costUnblock", "base"), TypeRole::Hint, s,
                                {72, 38, 11, 255})) {
        cost->setAnchorPoint({0.0f, 1.0f});
        cost->setPosition(0.1f * w, 0.7f * h);
        panel->addChild(cost, 0, "cost");
    }
    auto* reqs = engine::Node::create();
    reqs->setAnchorPoint({0.0f, 1.0f});
    reqs->setContentSize({s * 0.8f * w, s * 0.5f * h});
    reqs->setPosition(s * 0.1f * w, s * 0.5f * h);
    reqs->setCascadeOpacityEnabled(true);
    panel->addChild(reqs, 0, "reqs");

    int x = 0;
    // The top of reqs sits at s * 0.5 * h in the panel, the same number as its own height, so this
    // value is also the top edge in the coordinates the icons use.
    int y = static_cast<int>(reqs->getBoundingBox().getMaxY());
    const Group& group = Group::getInstance();
    for (const auto& [tool, needed] : block.tools) {
        createRequirement(reqs, tool, needed, countOf(group.getTools(), tool), x, y);
    }
    for (const auto& [prey, needed] : block.preys) {
        createRequirement(reqs, prey, needed, countOf(group.getPreys(), prey), x, y);
    }
}

// Adds one icon per needed piece. x and y are the running top left corner, shared by reference so
// that preys continue in the row where the tools ended.
void UIBlock::createRequirement(engine::Node* reqs, const std::string& id, int needed, int held,
                                int& x, int& y) {
    if (!reqs || needed < 1) {
        return;
    }
    const float rowEnd = reqs->getBoundingBox().getMaxX();
    for (int i = 0; i < needed; ++i) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon_" + id + ".png");
        if (!icon) {
            icon = engine::Sprite::create();
            icon->setContentSize({100, 100});
        }
        icon->setAnchorPoint({0.0f, 1.0f});
        icon->setScale(0.5f);
        icon->setPosition(static_cast<float>(x), static_cast<float>(y));
        reqs->addChild(icon, 0, id + "_icon_" + std::to_string(i));
        const engine::Size size = icon->getContentSize();
        // The icon is placed first and then measured; touching the row end already wraps it. With
        // 100 x 100 icons at half scale and a row end of 120, two icons cover 0 to 100, the third
        // would reach 150 and so moves to x 0, 50 lower.
        if (icon->getBoundingBox().getMaxX() >= rowEnd) {
            x = 0;
            y = static_cast<int>(static_cast<float>(y) - size.height * 0.5f);
            icon->setPosition(static_cast<float>(x), static_cast<float>(y));
        }
        x = static_cast<int>(static_cast<float>(x) + size.width * 0.5f);
        // Indices count from 0, so with 3 needed and 1 held, icon 0 stays plain and icons 1 and 2
        // blink.
        if (i >= held) {
            markMissing(icon);
        }
    }
}

// The panels are scaled by the inverse height percentage, so on a taller screen a fixed offset
// would leave a shown panel past the left edge and a hidden one in view: both places come from
// the panel's scaled width instead.
//
//     screen 0 ............. W                 node: right edge at 1.75 W, width n
//        [   shown   ]          [  away  ]      shown: centred on the screen
//                                               away: left edge 5 % of W past the right edge
float UIBlock::shownX() const {
    const float width = engine::Director::getInstance().getVisibleSize().width;
    // Panel positions count from the node's left edge. For W = 1000 and n = 600 that edge is at
    // 1750 - 600 = 1150, so the result is 500 - 1150 = -650, which puts the panel's centre at 500
    // on screen.
    return 0.5f * width - nodeLeft();
}

float UIBlock::awayX() const {
    const float width = engine::Director::getInstance().getVisibleSize().width;
    // Half the width is added because the panel is anchored at its centre. With the same numbers:
    // 1050 + 300 - 1150 = 200, a centre at 1350 and a left edge at 1050.
    return 1.05f * width + 0.5f * getContentSize().width - nodeLeft();
}

float UIBlock::nodeLeft() const {
    return getPositionX() - getContentSize().width;
}

void UIBlock::showOption(const std::string& id) {
    if (engine::Node* panel = getChildByName(id)) {
        // The 0.15 s wait equals the 0.05 s delay plus 0.1 s slide of hideCurrentOption, so a
        // panel hidden at the same moment has left before this one moves.
        panel->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.15f),
             engine::Ease::backOut(engine::MoveTo::create(0.2f, {shownX(), 0}))}));
    }
    // Stored even when no panel has this id; hiding then finds no child and merely clears it.
    currentOption_ = id;
}

void UIBlock::hideCurrentOption() {
    if (engine::Node* panel = currentOption_.empty() ? nullptr : getChildByName(currentOption_)) {
        panel->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.05f),
             engine::Ease::backIn(engine::MoveTo::create(0.1f, {awayX(), 0}))}));
    }
    currentOption_.clear();
}

// Re-marks existing icons only and never adds any: an index beyond those built by
// createRequirement is skipped.
void UIBlock::updateRequirement(const std::string& block, const std::string& id, int needed,
                                int held) {
    engine::Node* panel = getChildByName(block);
    engine::Node* reqs = panel ? panel->getChildByName("reqs") : nullptr;
    if (!reqs) {
        return;
    }
    for (int i = 0; i < needed; ++i) {
        engine::Node* icon = reqs->getChildByName(id + "_icon_" + std::to_string(i));
        if (!icon) {
            continue;
        }
        // Without this, each update of a still missing item would start another blink on top of
        // the running one.
        icon->stopAllActions();
        if (i >= held) {
            markMissing(icon);
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(icon)) {
            // Stopped halfway through a blink it could stay hidden; a held item shows plainly.
            sprite->setVisible(true);
            sprite->setProgramState(nullptr);
        }
    }
}

}  // namespace Veyrun
