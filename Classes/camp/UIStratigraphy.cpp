/*
 * Draws and rebuilds the column of earth layers under the camp. A first opening draws three
 * ancient layers and a surface; later openings load the stored layers through StratigraphyColumn,
 * and a finished stay adds one more. The drawing methods share a running height, which is where
 * the next layer's bottom edge goes, and the last colour, vein and separator picks, which keep
 * neighbouring layers from looking alike. A layer is therefore created, sized, filled with fossils
 * and stored before the height grows by its own height. Fossils wait in a queue until fillFossils
 * places them and empties it.
 */
#include "Classes/camp/UIStratigraphy.h"

#include "Classes/camp/StratigraphyColumn.h"
#include "Classes/persistence/StratigraphyRecord.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/StringUtils.h"  // Required for: toString, the frame names
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

namespace {

constexpr engine::Color3B kColours[UIStratigraphy::kColourCount] = {
    {125, 76, 36},
    {85, 77, 75},
    {93, 68, 46},
};

// An index in 0..count-1 other than `last` (any index when `last` is none of them).
int drawOtherThan(int count, int last) {
    // Draws again until the pick differs from `last`, so `count` must be at least 2 whenever
    // `last` is a valid index, or the loop would not end. A start value of -1 matches no index, so
    // the first draw stands.
    int pick = engine::Random::uniformInt(0, count - 1);
    while (pick == last) {
        pick = engine::Random::uniformInt(0, count - 1);
    }
    return pick;
}

engine::Sprite* frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame is logged and gives nullptr; the callers then leave out that one decoration
    // and carry on with the layer.
    if (sprite == nullptr) {
        engine::log("UIStratigraphy::frameSprite - error, no sprite frame %s", frame.c_str());
        return nullptr;
    }
    sprite->setName(frame);
    return sprite;
}

engine::LayerColor* colourLayer(int index) {
    const engine::Color3B colour = UIStratigraphy::colourOf(index);
    engine::LayerColor* layer = engine::LayerColor::create({colour.r, colour.g, colour.b, 255});
    // The callers place layers by different anchor points, so the anchor has to count when the
    // position is set.
    layer->setIgnoreAnchorPointForPosition(false);
    return layer;
}

}  // namespace

UIStratigraphy::UIStratigraphy(engine::Size visibleSize) : visibleSize_(visibleSize) {}

UIStratigraphy* UIStratigraphy::create(engine::Size visibleSize) {
    auto* column = new UIStratigraphy(visibleSize);
    if (!column->init()) {
        delete column;
        return nullptr;
    }
    column->setName("stratigraphy");
    // It hangs below the bottom edge of "game".
    column->setAnchorPoint({0.0f, 1.0f});
    column->setPositionNormalized({0.0f, 0.0f});
    column->autorelease();
    return column;
}

engine::Color3B UIStratigraphy::colourOf(int index) {
    // An index outside 0 to 2 falls back to colour 0, so the table is not read out of bounds.
    return kColours[index >= 0 && index < kColourCount ? index : 0];
}

engine::Node* UIStratigraphy::camp() const {
    // The loaders work on the camp scene, two levels up: this column, "game", the scene. Without a
    // parent the result is nullptr, so the column has to be in its scene before an opening is
    // called.
    engine::Node* game = getParent();
    return game ? game->getParent() : nullptr;
}

// --- openings ------------------------------------------------------------------------------

float UIStratigraphy::openFromMenu() {
    UserData& data = UserData::getInstance();
    if (data.stratigraphyExists()) {
        return rebuild();
    }
    stratigraphyHeight_ = 0.0f;
    // The ancient layers come first because the surface needs the height they reach and the last
    // colour they picked. With a visible height of 1000 they start at 0, 350 and 700, the surface
    // sits at 1000 and the returned height is 1100.
    generateNewStratigraphy();
    engine::LayerColor* surface = createNewSuperficialLayer();
    addChild(surface);
    data.storeStratigraphicalLayer(surface);
    stratigraphyHeight_ += surface->getContentSize().height;
    return stratigraphyHeight_;
}

float UIStratigraphy::rebuild() {
    StratigraphyColumn::loadStoryLayers(camp(), stratigraphyHeight_);
    StratigraphyColumn::loadStorySurfaceLayer(camp(), stratigraphyHeight_);
    return stratigraphyHeight_;
}

float UIStratigraphy::openAfterMigration(engine::Node*& newLayer) {
    newLayer = nullptr;
    StratigraphyColumn::loadStoryLayers(camp(), stratigraphyHeight_);
    // The numbered layers are the children so far, deepest first; the last is the stay's.
    const int count = static_cast<int>(getChildrenCount());
    // Three children are the ancient layers alone, and `newLayer` stays nullptr. With four, index
    // 3 is the stay's layer. This has to run before the surface is loaded, since the surface would
    // then be the last child, and it counts on the column having had no children before the call.
    if (count > 3) {
        newLayer = getChildren()[count - 1];
        // Only this layer is shifted; the caller slides it back by the same width.
        newLayer->setPositionX(newLayer->getPositionX() + visibleSize_.width);
    }
    StratigraphyColumn::loadStorySurfaceLayer(camp(), stratigraphyHeight_);
    return stratigraphyHeight_;
}

// --- drawing ---------------------------------------------------------------------------------

engine::LayerColor* UIStratigraphy::createNewLayer() {
    // The three picks are drawn against those of the layer below and recorded together at the end,
    // ready for the next layer.
    const int colour = drawOtherThan(kColourCount, lastColourPick_);
    engine::LayerColor* layer = colourLayer(colour);
    // The bottom centre of the layer stands on the current column height. The caller still has to
    // set the layer's height, add it and raise the column height.
    layer->setAnchorPoint({0.5f, 0.0f});
    layer->setPosition(visibleSize_.width * 0.5f, stratigraphyHeight_);

    const int vein = drawOtherThan(kVeinCount, lastVeinPick_);
    if (engine::Sprite* sprite = frameSprite("strata_vein_" + toString(vein) + ".png")) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        // Normalized positions keep the vein in the middle and the separator on the bottom edge
        // when the caller resizes the layer afterwards.
        sprite->setPositionNormalized({0.5f, 0.5f});
        layer->addChild(sprite, 0);
    }
    const int separator = drawOtherThan(kSeparatorCount, lastSeparatorPick_);
    if (engine::Sprite* sprite = frameSprite("strata_separator_" + toString(separator) + ".png")) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        // Centred on the bottom edge, the separator covers the seam, half in this layer and half
        // over the one below.
        sprite->setPositionNormalized({0.5f, 0.0f});
        layer->addChild(sprite, 0);
    }
    lastColourPick_ = colour;
    lastVeinPick_ = vein;
    lastSeparatorPick_ = separator;
    return layer;
}

engine::LayerColor* UIStratigraphy::createNewSuperficialLayer() {
    // The picks are not recorded: the surface only has to differ from the layer below it.
    engine::LayerColor* layer = colourLayer(drawOtherThan(kColourCount, lastColourPick_));
    layer->setName(StratigraphyRecord::kSurfaceName);
    layer->setAnchorPoint({0.0f, 0.0f});
    layer->setPosition(0.0f, stratigraphyHeight_);
    // The size is set before the roots are placed, because their positions are computed from it.
    layer->setContentSize({visibleSize_.width, 0.1f * visibleSize_.height});
    const engine::Size size = layer->getContentSize();

    for (int i = 0; i < kRootCount; ++i) {
        const int root = engine::Random::uniformInt(0, 2);
        if (engine::Sprite* sprite = frameSprite("strata_root_" + toString(root) + ".png")) {
            sprite->setAnchorPoint({0.5f, 1.0f});
            // Roots hang by their top centre from the upper edge at a random x, so one near a side
            // may reach past it.
            sprite->setPosition(engine::Random::fraction() * size.width, size.height);
            layer->addChild(sprite, 0);
        }
    }
    if (engine::Sprite* edge = frameSprite("strata_surface.png")) {
        edge->setAnchorPoint({0.5f, 1.0f});
        edge->setPositionNormalized({0.5f, 1.0f});
        layer->addChild(edge, 0);
    }
    // The surface draws from separators 0 to 2, while the layer below may have used 3. In that
    // case nothing is excluded and any of the three may come up.
    const int separator = drawOtherThan(kSurfaceSeparatorCount, lastSeparatorPick_);
    if (engine::Sprite* sprite = frameSprite("strata_separator_" + toString(separator) + ".png")) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPositionNormalized({0.5f, 0.0f});
        layer->addChild(sprite, 0);
    }
    return layer;
}

void UIStratigraphy::generateNewStratigraphy() {
    struct Ancient {
        float height;
        std::vector<std::string> fossils;
    };
    const Ancient ancient[] = {
        {0.35f, {"fossil_cambrian_0.png", "fossil_cambrian_1.png"}},
        {0.35f, {"fossil_mesozoic_0.png", "fossil_mesozoic_1.png"}},
        {0.3f, {"fossil_homo_" + toString(engine::Random::uniformInt(0, 8)) + ".png"}},
    };
    UserData& data = UserData::getInstance();
    for (const Ancient& layerKind : ancient) {
        engine::LayerColor* layer = createNewLayer();
        // The order matters: the size must be known before fillFossils spreads the fossils, the
        // layer is stored once its fossils are in place, and the height grows last so that the
        // next createNewLayer starts on top of this one.
        addChild(layer);
        layer->setContentSize({visibleSize_.width, layerKind.height * visibleSize_.height});
        for (const std::string& fossil : layerKind.fossils) {
            queueFossil(fossil);
        }
        fillFossils(layer);
        data.storeStratigraphicalLayer(layer);
        stratigraphyHeight_ += layer->getContentSize().height;
    }
}

engine::Sprite* UIStratigraphy::queueFossil(const std::string& frame) {
    engine::Sprite* sprite = frameSprite(frame);
    if (sprite != nullptr) {
        fossilSprites_.emplace_back(sprite);
    }
    return sprite;
}

void UIStratigraphy::fillFossils(engine::Node* layer) {
    // From none to five small fossils join those the caller queued. They go in last, so the larger
    // named ones get their places first.
    const int small = engine::Random::uniformInt(0, 5);
    for (int i = 0; i < small; ++i) {
        queueFossil("fossil_small_" + toString(engine::Random::uniformInt(0, 2)) + ".png");
    }
    const engine::Size area = layer->getContentSize();
    for (const engine::RefPtr<engine::Sprite>& fossil : fossilSprites_) {
        engine::Sprite* sprite = fossil.get();
        // The sprite joins the layer before its place is found, so later fossils see it among the
        // children and the test below has to skip the sprite itself.
        layer->addChild(sprite, 1);
        sprite->setAnchorPoint({0.0f, 0.0f});
        const engine::Size size = sprite->getContentSize();
        for (int attempt = 0; attempt < kFossilTries; ++attempt) {
            // With the anchor at the lower left, subtracting the sprite's size keeps it inside the
            // layer: a fossil 100 wide in a layer 1000 wide gets an x between 0 and 900.
            sprite->setPosition(engine::Random::fraction() * (area.width - size.width),
                                engine::Random::fraction() * (area.height - size.height));
            const engine::Rect box = sprite->getBoundingBox();
            bool free = true;
            for (const engine::Node* other : layer->getChildren()) {
                // The box is tested against the other children of the layer, so veins, separators
                // and a label count as obstacles as well as fossils.
                if (other != sprite && other->getBoundingBox().intersectsRect(box)) {
                    free = false;
                    break;
                }
            }
            // The first free place is kept. If all 20 tries fail, the fossil stays where the last
            // try put it, overlap included.
            if (free) {
                break;
            }
        }
    }
    fossilSprites_.clear();
}

engine::LayerColor* UIStratigraphy::drawStayLayer() {
    UserData& data = UserData::getInstance();
    engine::LayerColor* layer = createNewLayer();
    addChild(layer);
    // The stay's actions are read before newMigration begins the next statistics record. 100
    // actions give 0.2 + 0.1 = 0.3 of the visible height.
    const int actions = data.getStat("actionsTaken");
    layer->setContentSize(
        {visibleSize_.width, (0.2f + 0.001f * static_cast<float>(actions)) * visibleSize_.height});
    // Replaces the centred placing of createNewLayer: the left edge now lies one screen width to
    // the right.
    layer->setAnchorPoint({0.0f, 0.0f});
    layer->setPosition(visibleSize_.width, stratigraphyHeight_);
    const int migration = data.getNumMigrations() + 1;
    if (engine::Label* label = StratigraphyColumn::createMigrationLabel(
            layer->getContentSize().width, migration, migration - 1)) {
        // The label is added before fillFossils runs, so the fossils try to keep clear of it.
        layer->addChild(label, 2);
    }
    data.newMigration();
    queueFossil("fossil_homo_" + toString(engine::Random::uniformInt(0, 8)) + ".png");
    fillFossils(layer);
    data.storeStratigraphicalLayer(layer);
    stratigraphyHeight_ += layer->getContentSize().height;
    return layer;
}

bool UIStratigraphy::storeStayLayer(engine::Size visibleSize) {
    if (!UserData::getInstance().stratigraphyExists()) {
        return false;
    }
    // The same shape the camp scene gives the column: a scene, its "game" and "stratigraphy".
    engine::RefPtr<engine::Scene> holder(engine::Scene::create());
    engine::Node* game = engine::Node::create();
    game->setContentSize(visibleSize);
    holder->addChild(game, 0, "game");
    UIStratigraphy* column = create(visibleSize);
    game->addChild(column);
    // The holder keeps this temporary tree alive until the function returns. What remains
    // afterwards is the stored layer and the new statistics record.
    column->drawStayLayer();
    return true;
}

}  // namespace Veyrun
