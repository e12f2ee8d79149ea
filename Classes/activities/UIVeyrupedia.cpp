/*
 * Builds the catalogue from three of the group's count maps, one page per map, and fills it once
 * without later updates. createOptions sizes the choice panel before it adds pages, because
 * addPage measures the new page to place and scale what it holds. An entry is a node with its
 * origin at the top left, and its icon, texts and count are laid out relative to that corner.
 * initActivityConcrete turns the inherited activity frame into a plain reading screen, and back
 * leaves it.
 */
#include "Classes/activities/UIVeyrupedia.h"

#include <algorithm>  // Required for: std::min

#include "Classes/activities/UIChoice.h"
#include "Classes/model/Group.h"
#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/core/Director.h"
#include "engine/extras/PageView.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kCream{247, 241, 212, 255};
constexpr engine::Color4B kOutline{47, 25, 7, 255};
// The page's bottom margin, as a share of its height.
constexpr float kPageBottom = 0.03f;

// Callers that want a fixed size pass it divided by the role's size: with a title role of 80, 100
// / 80 gives a factor of 1.25 and so 100 again. The result can be null, which callers check before
// use.
engine::Label* text(const std::string& string, TypeRole role, float times, int outline) {
    engine::Label* label = TypeScale::createEmphasised(string, role, times);
    if (label) {
        label->setTextColor(kCream);
        label->enableOutline(kOutline, outline);
    }
    return label;
}

}  // namespace

UIVeyrupedia* UIVeyrupedia::create() {
    return engine::createObject<UIVeyrupedia>();
}

// --- build ---

void UIVeyrupedia::createOptions() {
    UIChoice* choice = getChoicePanel();
    if (!choice) {
        return;
    }
    const engine::Size size = getContentSize();
    // Panel and page view get the same size, 70 % of the screen height: 1400 on a screen 2000
    // high.
    choice->setContentSize({size.width, size.height * 0.7f});
    choice->getPages()->setContentSize(choice->getContentSize());

    const Group& group = Group::getInstance();
    addPage("resources", Translation::create("resources", "base"), group.getResources());
    addPage("tools", Translation::create("tools", "base"), group.getTools());
    addPage("animals", Translation::create("fauna", "base"), group.getPreys());
}

void UIVeyrupedia::addPage(const std::string& name, const std::string& title,
                           const std::map<std::string, int>& counts) {
    // Relies on the panel being there, which createOptions has checked before its first call.
    engine::Node* page = getChoicePanel()->addOption(name);
    const engine::Size pageSize = page->getContentSize();

    if (engine::Label* heading =
            text(title, TypeRole::Title, 100.0f / TypeScale::size(TypeRole::Title), 5)) {
        heading->setAnchorPoint({0.5f, 1.0f});
        heading->setPositionNormalized({0.5f, 0.95f});
        heading->setAlignment(engine::TextHAlignment::CENTER);
        page->addChild(heading, 0, "title");
    }

    // The page's own height and width, not its box in the view: the pages stand side by side
    // there, and the later ones' right edges lie pages away.
    float y = static_cast<float>(static_cast<int>(0.75f * pageSize.height));
    // A short screen (a tablet's) gives each entry less height: the pictures shrink to fit the
    // page, the texts keep their size.
    const float room = y - kPageBottom * pageSize.height;
    // An empty map would divide by zero, so it takes the whole room, though no entry then uses it.
    const float share = counts.empty() ? room : room / static_cast<float>(counts.size());
    // Clear of the page's edges on both sides.
    const float margin = kMarginShare * pageSize.width;
    for (const auto& [id, count] : counts) {
        auto* entry = engine::Node::create();
        entry->setAnchorPoint({0.0f, 1.0f});
        entry->setPosition(margin, y);
        page->addChild(entry, 0, id);

        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon_" + id + ".png");
        // An item without a picture gets an empty sprite of 150 by 150, so its texts and count
        // keep their places.
        if (!icon) {
            icon = engine::Sprite::create();
            icon->setContentSize({150, 150});
        }
        icon->setAnchorPoint({0.0f, 1.0f});
        icon->setPosition(0, 0);
        // Icons shrink but are not enlarged. On a page 1000 high y starts at 750 and the room is
        // 720: six entries get 120 each, so an icon 150 high is scaled by 0.8, while with four
        // entries the share is 180 and it stays at 150.
        const float height = std::min(icon->getContentSize().height, share);
        if (icon->getContentSize().height > 0) {
            icon->setScale(height / icon->getContentSize().height);
        }
        entry->addChild(icon, 0, "icon");
        // Taken after scaling, since the texts and the count are placed by the icon's size as
        // shown. A square icon scaled to 120 reaches from 0 to 120 across and down to -120, which
        // puts the texts at 132.
        const engine::Rect iconBox = icon->getBoundingBox();

        engine::Label* label = text(Translation::create(id, "base"), TypeRole::Hint,
                                    50.0f / TypeScale::size(TypeRole::Hint), 5);
        // Without a name label the description moves up to the top of the entry.
        float nameBottom = 0;
        if (label) {
            label->setAnchorPoint({0.0f, 1.0f});
            label->setPosition(1.1f * iconBox.getMaxX(), 0);
            entry->addChild(label, 0, "name");
            nameBottom = label->getBoundingBox().getMinY();
        }
        if (engine::Label* description =
                text(Translation::create(id + "_descr", "base"), TypeRole::Caption, 1, 3)) {
            description->setAnchorPoint({0.0f, 1.0f});
            description->setPosition(1.1f * iconBox.getMaxX(), nameBottom);
            // Measured after the description is placed, so its left edge is known. On a page 1000
            // wide the margin is 50, and with the text at 132 the line may be 768 wide: 50 + 132 +
            // 768 ends at 950, exactly one margin from the right edge.
            description->setMaxLineWidth(pageSize.width - 2 * margin -
                                         description->getBoundingBox().getMinX());
            entry->addChild(description, 0, "description");
        }
        // The count in the icon's lower right corner, leaving the picture to be seen.
        if (engine::Label* number = text(std::to_string(count), TypeRole::Number, 1, 5)) {
            number->setAnchorPoint({1.0f, 0.0f});
            number->setPosition(iconBox.getMaxX(), iconBox.getMinY());
            entry->addChild(number, 1, "count");
        }
        // The next entry starts below this icon, whose height is cut to a whole number: 120.7
        // moves y down by 120. The length of the texts plays no part.
        y -= static_cast<float>(static_cast<int>(height));
    }
}

void UIVeyrupedia::initActivityConcrete() {
    activityName_ = "veyrupedia";
    const engine::Size size = getContentSize();

    auto* background = engine::LayerColor::create({40, 40, 40, 255}, size.width, size.height);
    // Makes the layer obey its anchor point, so that the centre position below covers the screen.
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    getGameLayer()->addChild(background, 100, "background");

    for (const char* name : {"run", "foodBar", "infoClipper"}) {
        if (engine::Node* node = getHudChild(name)) {
            node->setVisible(false);
        }
    }

    if (UIChoice* choice = getChoicePanel()) {
        if (engine::Node* arrows = choice->getChildByName("arrows")) {
            arrows->setPositionNormalized({0.5f, 0.9f});
        }
        // A movement of the panel still running would carry it away from the position set next.
        choice->stopAllActions();
        choice->setPosition(size.width * 0.5f, size.height * 0.95f);
    }
}

// --- leave ---

void UIVeyrupedia::back() {
    // A second call must not pop again, as that would take away the scene underneath. The flag is
    // set and the listeners are removed before the pop, so further touches on this scene do
    // nothing while it leaves.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    engine::Director::getInstance().getTouchDispatcher().removeListenersForNode(this, true);
    engine::Director::getInstance().popScene();
}

}  // namespace Veyrun
