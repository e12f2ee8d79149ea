/*
 * Builds the closing card of a hunt as one column of labels, picture rows and a button. build()
 * first collects the rows with the gap above each, then sums their heights to size the card, and
 * at last places them from the top down; the two passes must use the same gaps and sizes. Since
 * the height follows from the rows, a label that could not be made or a picture row without
 * pictures simply takes less room. The card handles no touches itself.
 */
#include "Classes/activities/HuntResultCard.h"

#include <algorithm>  // Required for: std::min
#include <vector>     // Required for: the card's rows

#include "Classes/shell/Translation.h"
#include "Classes/shell/TypeScale.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Veyrun {

namespace {

constexpr engine::Color4B kCard{30, 20, 10, 235};
constexpr engine::Color4B kCream{247, 236, 210, 255};
constexpr engine::Color4B kButton{236, 168, 60, 255};
constexpr engine::Color4B kButtonText{40, 22, 8, 255};
constexpr float kPadding = 40;
constexpr float kGap = 14;
constexpr float kButtonHeight = 130;

}  // namespace

HuntResultCard* HuntResultCard::create(const std::string& animal, int caught, int escaped,
                                       float width) {
    auto* card = engine::createObject<HuntResultCard>();
    if (card && !card->build(animal, caught, escaped, width)) {
        return nullptr;  // autoreleased: nothing to free
    }
    return card;
}

// Singular for exactly 1, else the key with "_plural": 3 of "bison" looks up "bison_plural".
// build() shows the "huntNone" text in place of a zero count.
std::string HuntResultCard::countText(const std::string& animal, int count) {
    return std::to_string(count) + " " +
           Translation::create(count == 1 ? animal : animal + "_plural", "base");
}

engine::Node* HuntResultCard::iconRow(const std::string& frame, int count, float width,
                                      bool greyed) {
    auto* row = engine::Node::create();
    const int shown = std::min(count, kMaxIcons);
    // With nothing to show, or a frame that is not in the cache, the row has height 0. It is still
    // a real node, so build() can name and stack it like the others.
    if (shown < 1 || !engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
        row->setContentSize({width, 0});
        return row;
    }
    std::vector<engine::Sprite*> icons;
    float step = 0;
    for (int i = 0; i < shown; ++i) {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
        const engine::Size box = icon->getContentSize();
        // Scaled to a common height, whatever the picture's own size: a 240 x 180 picture gets 0.5
        // and is 120 wide. A picture of height 0 keeps scale 1 to avoid dividing by zero.
        const float scale = box.height > 0 ? kIconHeight / box.height : 1.0f;
        icon->setScale(scale);
        // The widest scaled picture sets the step, so the spacing is even throughout the row.
        step = std::max(step, box.width * scale);
        if (greyed) {
            icon->setColor({175, 170, 165});
            icon->setOpacity(170);
        }
        icons.push_back(icon);
    }
    // Pictures overlap rather than leave the card.
    const float advance = std::min(step + kGap, (width - step) / std::max(1, shown - 1));
    // Eight pictures 100 wide in a row of 1000 advance by 114 (100 and the gap) and take 898. In a
    // row of 600 the advance shrinks to 500 / 7, about 71.4, and the pictures fill exactly 600,
    // overlapping.
    const float rowWidth = step + advance * static_cast<float>(shown - 1);
    row->setContentSize({width, kIconHeight});
    for (int i = 0; i < shown; ++i) {
        icons[static_cast<size_t>(i)]->setAnchorPoint({0.5f, 0.5f});
        // Positions are centres because of the middle anchor: half the spare width, half a step,
        // then one advance per picture. The index as z-order puts later pictures over earlier ones
        // where they overlap.
        icons[static_cast<size_t>(i)]->setPosition(
            0.5f * (width - rowWidth) + 0.5f * step + advance * static_cast<float>(i),
            0.5f * kIconHeight);
        row->addChild(icons[static_cast<size_t>(i)], i, "icon" + std::to_string(i));
    }
    return row;
}

bool HuntResultCard::build(const std::string& animal, int caught, int escaped, float width) {
    caught_ = caught;
    escaped_ = escaped;
    setName("resultCard");
    setCascadeOpacityEnabled(true);
    const float inner = width - 2 * kPadding;

    // Top to bottom: each row with the gap above it.
    struct Row {
        engine::Node* node;
        float gap;
    };
    std::vector<Row> rows;
    // Adds a centred label that wraps at the inner width. A label that cannot be created is left
    // out of the rows, and the card closes up around it.
    auto text = [&](const std::string& string, TypeRole role, const char* name,
                    engine::Color4B colour, float gap) {
        engine::Label* label =
            TypeScale::createLabel(string, role, 1, {inner, 0}, engine::TextHAlignment::CENTER);
        if (label) {
            label->setTextColor(colour);
            label->setName(name);
            rows.push_back({label, gap});
        }
    };
    text(Translation::create("huntOver", "base"), TypeRole::Body, "heading", kCream, 0);
    text(Translation::create("huntCaught", "base"), TypeRole::Hint, "caughtTitle",
         {250, 205, 120, 255}, 2 * kGap);
    engine::Node* caughtIcons = iconRow("killed_" + animal + ".png", caught, inner, false);
    caughtIcons->setName("caughtIcons");
    rows.push_back({caughtIcons, kGap});
    text(caught > 0 ? countText(animal, caught) : Translation::create("huntNone", "base"),
         TypeRole::Number, "caughtText", kCream, kGap);
    text(Translation::create("huntEscaped", "base"), TypeRole::Hint, "escapedTitle",
         {210, 200, 185, 255}, 2 * kGap);
    engine::Node* escapedIcons = iconRow("hunt_" + animal + ".png", escaped, inner, true);
    escapedIcons->setName("escapedIcons");
    rows.push_back({escapedIcons, kGap});
    text(escaped > 0 ? countText(animal, escaped) : Translation::create("huntNone", "base"),
         TypeRole::Number, "escapedText", kCream, kGap);

    // Unlike a label, the button is required: without it build() fails and create() returns
    // nullptr.
    auto* button = engine::LayerColor::create(kButton, 0.7f * width, kButtonHeight);
    if (!button) {
        return false;
    }
    button->setCascadeOpacityEnabled(true);
    if (engine::Label* label =
            TypeScale::createLabel(Translation::create("huntContinue", "base"), TypeRole::Title)) {
        label->setTextColor(kButtonText);
        label->setAnchorPoint({0.5f, 0.5f});
        // 0.35 of the card's width is the middle of the button, which is 0.7 of it wide.
        label->setPosition(0.35f * width, 0.5f * kButtonHeight);
        button->addChild(label, 1, "continueLabel");
    }
    button->setName("continue");
    rows.push_back({button, 3 * kGap});

    // Starts with the padding above and below; each row then adds its gap and its height.
    float height = 2 * kPadding;
    for (const Row& row : rows) {
        height += row.gap + row.node->getContentSize().height;
    }
    setContentSize({width, height});
    setAnchorPoint({0.5f, 0.5f});
    auto* plate = engine::LayerColor::create({kCard.r, kCard.g, kCard.b, 255}, width, height);
    plate->setOpacity(kCard.a);
    addChild(plate, -1, "plate");

    float top = height - kPadding;
    for (const Row& row : rows) {
        const engine::Size box = row.node->getContentSize();
        // Goes down by the gap and the row's height, which gives the row's lower edge, matching
        // the anchor (0, 0) set below. The last row ends on the bottom padding: the button's gap
        // of 42 and height of 130 take top from 212 to 40.
        top -= row.gap + box.height;
        row.node->setAnchorPoint({0, 0});
        row.node->setPosition(0.5f * (width - box.width), top);
        addChild(row.node, 1);
    }
    return true;
}

}  // namespace Veyrun
