/*
 * Turns the stored layers of a stratigraphy record into coloured layer nodes under the camp's
 * "stratigraphy" node, stacked upwards from the deepest. The static entry points bind the loaded
 * story's record to a short-lived column object and pass on to loadLayers or loadSurfaceLayer,
 * which find their parent nodes, read the record and add layers with their decorations. The
 * caller's height variable is the shared state: loadLayers resets it to zero and grows it, then
 * loadSurfaceLayer places its layer at that height and adds its own. The numbered layers must
 * therefore be loaded before the surface.
 */
#include "Classes/camp/StratigraphyColumn.h"

#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/StringUtils.h"  // Required for: toString
#include "Classes/shell/Translation.h"  // Required for: the migration label's texts
#include "Classes/shell/TypeScale.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Veyrun {

namespace {

// The first three numbered layers are the ancient ones; every later one is a camp stay left.
constexpr int kAncientLayers = 3;
// Each key serves twice in createMigrationLabel, as the statistic to read and as the text to
// translate, so a new entry needs both. The order here is the order of the label's lines.
const char* const kLabelStats[] = {"actionsTaken", "toolsMade", "animalsHunted"};
// Cream, as every text over the earth.
constexpr engine::Color4B kLabelColor{247, 241, 212, 255};

using Decoration = StratigraphyRecord::Decoration;
using DecorationRecord = StratigraphyRecord::DecorationRecord;
using LayerRecord = StratigraphyRecord::LayerRecord;

}  // namespace

// Keeps a reference, not a copy, so the record has to outlive this object.
StratigraphyColumn::StratigraphyColumn(const StratigraphyRecord& record) : record_(record) {}

// The operation name serves the log line alone. When this returns false, `game` may still have
// been set while `column` is null, so callers stop on the result instead of testing the pointers.
bool StratigraphyColumn::findColumn(engine::Node* camp, const char* operation, engine::Node*& game,
                                    engine::Node*& column) {
    game = camp ? camp->getChildByName("game") : nullptr;
    column = game ? game->getChildByName("stratigraphy") : nullptr;
    if (column == nullptr) {
        engine::log("UserData::%s - error, camp scene without game and stratigraphy nodes",
                    operation);
        return false;
    }
    return true;
}

// Width and height are final sizes in the scene's units; callers first multiply the fractions by
// the game node's size. The stored colour is drawn fully opaque.
engine::LayerColor* StratigraphyColumn::createLayer(const LayerRecord& record, float width,
                                                    float height) {
    engine::LayerColor* layer =
        engine::LayerColor::create({record.red, record.green, record.blue, 255}, width, height);
    // Makes the anchor point count for the position; without it the anchors that both callers set
    // next would not decide where the layer stands.
    layer->setIgnoreAnchorPointForPosition(false);
    return layer;
}

// The sprite takes its frame name as node name, so the stored decoration name can be read back
// from the tree. Callers have to skip a null result.
engine::Node* StratigraphyColumn::createDecoration(const std::string& name, const char* operation) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (frame == nullptr) {
        // A damaged or foreign record: the rest of the layer still shows.
        engine::log("UserData::%s - error, no sprite frame %s, decoration skipped", operation,
                    name.c_str());
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setName(name);
    return sprite;
}

void StratigraphyColumn::loadLayers(engine::Node* camp, float& stratigraphyHeight) const {
    // Reset before the nodes are looked up, so a camp without them reports a height of zero
    // instead of leaving the caller's old value.
    stratigraphyHeight = 0.0f;
    engine::Node* game = nullptr;
    engine::Node* column = nullptr;
    if (!findColumn(camp, "loadLayers", game, column)) {
        return;
    }
    const engine::Size area = game->getContentSize();
    const int count = record_.getLayerCount();
    // The count is only as sound as the store: the layers end at the first one not stored.
    for (int i = 0; i < count && record_.hasLayer(i); ++i) {
        const LayerRecord record = record_.readLayer(i);
        // The stored height is a fraction of the game node's height: 0.2 on a game node 2000 high
        // gives a layer of 400.
        engine::LayerColor* layer = createLayer(record, area.width, record.height * area.height);
        layer->setAnchorPoint({0.5f, 0.0f});
        // The running height is this layer's bottom edge. With layers 400 and 300 high, the first
        // stands at 0, the second at 400, and the total ends at 700.
        layer->setPosition(area.width * 0.5f, stratigraphyHeight);
        for (const DecorationRecord& decoration : record.decorations) {
            // The migration label is built afresh below, from the records as they are now.
            if (decoration.name == StratigraphyRecord::kLabelName) {
                continue;
            }
            engine::Node* sprite = createDecoration(decoration.name, "loadLayers");
            if (sprite == nullptr) {
                continue;
            }
            switch (StratigraphyRecord::classify(decoration.name)) {
                // Centred on the bottom edge, a separator straddles the border with the layer
                // beneath it.
                case Decoration::Separator:
                    sprite->setAnchorPoint({0.5f, 0.5f});
                    sprite->setPositionNormalized({0.5f, 0.0f});
                    layer->addChild(sprite, 0);
                    break;
                case Decoration::Vein:
                    sprite->setAnchorPoint({0.5f, 0.5f});
                    sprite->setPositionNormalized({0.5f, 0.5f});
                    layer->addChild(sprite, 0);
                    break;
                // Other decorations keep their stored position, measured from the layer's
                // bottom-left corner, and are drawn one level above separators and veins.
                default:
                    sprite->setAnchorPoint({0.0f, 0.0f});
                    sprite->setPosition(decoration.x, decoration.y);
                    layer->addChild(sprite, 1);
                    break;
            }
        }
        column->addChild(layer, 0);
        stratigraphyHeight += layer->getContentSize().height;
        // Layers past the ancient ones get a label; its migration number counts from 1 and its
        // statistics record from 0. Layer index 3 is migration 1 with record 0, index 4 is
        // migration 2 with record 1.
        if (i >= kAncientLayers) {
            if (engine::Label* label = createMigrationLabel(
                    layer->getContentSize().width, i - kAncientLayers + 1, i - kAncientLayers)) {
                layer->addChild(label, 2);
            }
        }
    }
}

// Expects `stratigraphyHeight` to hold the total left by loadLayers. If the nodes are missing, the
// height stays as it came in.
void StratigraphyColumn::loadSurfaceLayer(engine::Node* camp, float& stratigraphyHeight) const {
    engine::Node* game = nullptr;
    engine::Node* column = nullptr;
    if (!findColumn(camp, "loadSurfaceLayer", game, column)) {
        return;
    }
    const engine::Size area = game->getContentSize();
    const LayerRecord record = record_.readSurfaceLayer();
    // The surface is a fixed tenth of the game node's height, 200 on one 2000 high; the height in
    // its record is not used.
    engine::LayerColor* layer = createLayer(record, area.width, 0.1f * area.height);
    layer->setName(StratigraphyRecord::kSurfaceName);
    layer->setAnchorPoint({0.0f, 0.0f});
    layer->setPosition(0.0f, stratigraphyHeight);
    for (const DecorationRecord& decoration : record.decorations) {
        engine::Node* sprite = createDecoration(decoration.name, "loadSurfaceLayer");
        if (sprite == nullptr) {
            continue;
        }
        switch (StratigraphyRecord::classify(decoration.name)) {
            case Decoration::Separator:
                sprite->setAnchorPoint({0.5f, 0.5f});
                sprite->setPositionNormalized({0.5f, 0.0f});
                break;
            case Decoration::Surface:
                sprite->setName("");
                // Hung by its top edge and centred, so its upper rim meets the layer's top
                // whatever the picture's height.
                sprite->setAnchorPoint({0.5f, 1.0f});
                sprite->setPositionNormalized({0.5f, 1.0f});
                break;
            default:
                // Roots hang down from the top edge.
                sprite->setAnchorPoint({0.5f, 1.0f});
                // Just the stored x is used; the y comes from the layer's real height, which keeps
                // the roots attached to the top edge.
                sprite->setPosition(decoration.x, layer->getContentSize().height);
                break;
        }
        layer->addChild(sprite, 0);
    }
    column->addChild(layer, 0);
    stratigraphyHeight += layer->getContentSize().height;
}

engine::Label* StratigraphyColumn::createMigrationLabel(float layerWidth, int migration,
                                                        int recordIndex) {
    UserData& data = UserData::getInstance();
    std::string text =
        Translation::create("migrationNum", "base") + " " + toString(migration) + "\n";
    // Each line ends in a line break, the last one too, so the text block closes with an empty
    // line that lifts the counts a little from the anchor.
    for (const char* key : kLabelStats) {
        text += Translation::count(data.getStat(key, recordIndex), key, "base") + "\n";
    }
    // Odd migrations go left: 1 left, 2 right, 3 left, so labels of neighbouring layers do not sit
    // directly above each other.
    const bool left = migration % 2 != 0;
    engine::Label* label =
        TypeScale::createLabel(text, TypeRole::Caption, 1, {0.9f * layerWidth, 0.0f},
                               left ? engine::TextHAlignment::LEFT : engine::TextHAlignment::RIGHT,
                               engine::TextVAlignment::TOP);
    if (label == nullptr) {
        return nullptr;
    }
    label->setAnchorPoint(left ? engine::Vec2(0.0f, 0.0f) : engine::Vec2(1.0f, 0.0f));
    // The anchor lies on the same side as the text. With the label 0.9 of the layer wide, starting
    // at 0.05 or ending at 0.95 leaves the same margin of 0.05 on both sides.
    label->setPositionNormalized(left ? engine::Vec2(0.05f, 0.1f) : engine::Vec2(0.95f, 0.1f));
    // loadLayers skips stored decorations of this name; under another name a stored label would be
    // looked up as a sprite frame.
    label->setName(StratigraphyRecord::kLabelName);
    label->setTextColor(kLabelColor);
    return label;
}

void StratigraphyColumn::loadStoryLayers(engine::Node* camp, float& stratigraphyHeight) {
    // The record lives on the stack and outlasts the temporary column that refers to it. The nodes
    // take their values during the call and need neither afterwards.
    const StratigraphyRecord record(engine::KeyValueStore::getInstance(),
                                    World::getInstance().getId());
    StratigraphyColumn(record).loadLayers(camp, stratigraphyHeight);
}

void StratigraphyColumn::loadStorySurfaceLayer(engine::Node* camp, float& stratigraphyHeight) {
    const StratigraphyRecord record(engine::KeyValueStore::getInstance(),
                                    World::getInstance().getId());
    StratigraphyColumn(record).loadSurfaceLayer(camp, stratigraphyHeight);
}

}  // namespace Veyrun
