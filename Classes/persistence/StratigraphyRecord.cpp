#include "Classes/persistence/StratigraphyRecord.h"

#include "Classes/shell/StringUtils.h"  // Required for: toString, the decimal layer indexes
#include "Classes/shell/Translation.h"  // Required for: the migration label's texts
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
const char* const kLabelStats[] = {"actionsTaken", "toolsMade", "animalsHunted"};
// Cream, as every text over the earth.
constexpr engine::Color4B kLabelColor{247, 241, 212, 255};

// Integer colour channels read back from a damaged store stay within a byte.
uint8_t channel(int value) {
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace

StratigraphyRecord::StratigraphyRecord(engine::KeyValueStore& store, const std::string& story)
    : store_(store), story_(story) {}

StratigraphyRecord::Decoration StratigraphyRecord::classify(const std::string& name) {
    if (name.find("separator") != std::string::npos) {
        return Decoration::Separator;
    }
    if (name.find("vein") != std::string::npos) {
        return Decoration::Vein;
    }
    if (name.find("root") != std::string::npos) {
        return Decoration::Root;
    }
    if (name.find("surface") != std::string::npos) {
        return Decoration::Surface;
    }
    return Decoration::Other;
}

std::string StratigraphyRecord::base(int index) const {
    return story_ + "_strata_" + toString(index);
}

std::string StratigraphyRecord::surfaceBase() const {
    return story_ + "_strata_" + kSurfaceName;
}

int StratigraphyRecord::getLayerCount() const {
    return store_.getInteger(story_ + "_numLayers", 0);
}

void StratigraphyRecord::storeLayer(const engine::Node* layer) {
    const engine::Node* column = layer ? layer->getParent() : nullptr;
    const engine::Node* game = column ? column->getParent() : nullptr;
    if (game == nullptr || game->getContentSize().height <= 0.0f) {
        // Its height is kept relative to "game": without it the record would hold nonsense.
        engine::log("UserData::storeStratigraphicalLayer - error, layer outside the game node");
        return;
    }
    const int count = getLayerCount();
    const bool surface = layer->getName() == kSurfaceName;
    const std::string b = surface ? surfaceBase() : base(count);

    store_.setFloat(b + "_height", layer->getContentSize().height / game->getContentSize().height);
    const engine::Color3B color = layer->getDisplayedColor();
    store_.setInteger(b + "_red", color.r);
    store_.setInteger(b + "_green", color.g);
    store_.setInteger(b + "_blue", color.b);
    const auto& children = layer->getChildren();
    store_.setInteger(b + "_numDecorations", static_cast<int>(children.size()));
    for (size_t j = 0; j < children.size(); ++j) {
        const engine::Node* child = children[j];
        const std::string key = b + "_decoration_" + toString(j);
        store_.setString(key, child->getName());
        const Decoration kind = classify(child->getName());
        if (kind == Decoration::Root || kind == Decoration::Other) {
            store_.setFloat(key + "_x", child->getPosition().x);
        }
        if (kind == Decoration::Other) {
            store_.setFloat(key + "_y", child->getPosition().y);
        }
    }
    if (!surface) {
        store_.setInteger(story_ + "_numLayers", count + 1);
    }
    store_.flush();
}

StratigraphyRecord::LayerRecord StratigraphyRecord::readLayer(int index) const {
    return readLayerAt(base(index));
}

StratigraphyRecord::LayerRecord StratigraphyRecord::readSurfaceLayer() const {
    return readLayerAt(surfaceBase());
}

StratigraphyRecord::LayerRecord StratigraphyRecord::readLayerAt(const std::string& b) const {
    LayerRecord record;
    record.height = store_.getFloat(b + "_height", 0.0f);
    record.red = channel(store_.getInteger(b + "_red", 0));
    record.green = channel(store_.getInteger(b + "_green", 0));
    record.blue = channel(store_.getInteger(b + "_blue", 0));
    const int count = store_.getInteger(b + "_numDecorations", 0);
    for (int j = 0; j < count; ++j) {
        const std::string key = b + "_decoration_" + toString(j);
        // An absent name would be skipped when rebuilding anyway; stopping here keeps a damaged
        // count from walking billions of keys.
        if (!store_.hasKey(key)) {
            break;
        }
        DecorationRecord decoration;
        decoration.name = store_.getString(key, "");
        decoration.x = store_.getFloat(key + "_x", 0.0f);
        decoration.y = store_.getFloat(key + "_y", 0.0f);
        record.decorations.push_back(std::move(decoration));
    }
    return record;
}

bool StratigraphyRecord::findColumn(engine::Node* camp, const char* operation, engine::Node*& game,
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

engine::LayerColor* StratigraphyRecord::createLayer(const LayerRecord& record, float width,
                                                    float height) {
    engine::LayerColor* layer =
        engine::LayerColor::create({record.red, record.green, record.blue, 255}, width, height);
    layer->setIgnoreAnchorPointForPosition(false);
    return layer;
}

engine::Node* StratigraphyRecord::createDecoration(const std::string& name, const char* operation) {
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

void StratigraphyRecord::loadLayers(engine::Node* camp, float& stratigraphyHeight) const {
    stratigraphyHeight = 0.0f;
    engine::Node* game = nullptr;
    engine::Node* column = nullptr;
    if (!findColumn(camp, "loadLayers", game, column)) {
        return;
    }
    const engine::Size area = game->getContentSize();
    const int count = getLayerCount();
    for (int i = 0; i < count; ++i) {
        const LayerRecord record = readLayer(i);
        engine::LayerColor* layer = createLayer(record, area.width, record.height * area.height);
        layer->setAnchorPoint({0.5f, 0.0f});
        layer->setPosition(area.width * 0.5f, stratigraphyHeight);
        for (const DecorationRecord& decoration : record.decorations) {
            // The migration label is built afresh below, from the records as they are now.
            if (decoration.name == kLabelName) {
                continue;
            }
            engine::Node* sprite = createDecoration(decoration.name, "loadLayers");
            if (sprite == nullptr) {
                continue;
            }
            switch (classify(decoration.name)) {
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
                default:
                    sprite->setAnchorPoint({0.0f, 0.0f});
                    sprite->setPosition(decoration.x, decoration.y);
                    layer->addChild(sprite, 1);
                    break;
            }
        }
        column->addChild(layer, 0);
        stratigraphyHeight += layer->getContentSize().height;
        if (i >= kAncientLayers) {
            if (engine::Label* label = createMigrationLabel(
                    layer->getContentSize().width, i - kAncientLayers + 1, i - kAncientLayers)) {
                layer->addChild(label, 2);
            }
        }
    }
}

void StratigraphyRecord::loadSurfaceLayer(engine::Node* camp, float& stratigraphyHeight) const {
    engine::Node* game = nullptr;
    engine::Node* column = nullptr;
    if (!findColumn(camp, "loadSurfaceLayer", game, column)) {
        return;
    }
    const engine::Size area = game->getContentSize();
    const LayerRecord record = readSurfaceLayer();
    engine::LayerColor* layer = createLayer(record, area.width, 0.1f * area.height);
    layer->setName(kSurfaceName);
    layer->setAnchorPoint({0.0f, 0.0f});
    layer->setPosition(0.0f, stratigraphyHeight);
    for (const DecorationRecord& decoration : record.decorations) {
        engine::Node* sprite = createDecoration(decoration.name, "loadSurfaceLayer");
        if (sprite == nullptr) {
            continue;
        }
        switch (classify(decoration.name)) {
            case Decoration::Separator:
                sprite->setAnchorPoint({0.5f, 0.5f});
                sprite->setPositionNormalized({0.5f, 0.0f});
                break;
            case Decoration::Surface:
                sprite->setName("");
                sprite->setAnchorPoint({0.5f, 1.0f});
                sprite->setPositionNormalized({0.5f, 1.0f});
                break;
            default:
                // Roots hang down from the top edge.
                sprite->setAnchorPoint({0.5f, 1.0f});
                sprite->setPosition(decoration.x, layer->getContentSize().height);
                break;
        }
        layer->addChild(sprite, 0);
    }
    column->addChild(layer, 0);
    stratigraphyHeight += layer->getContentSize().height;
}

engine::Label* StratigraphyRecord::createMigrationLabel(float layerWidth, int migration,
                                                        int recordIndex) {
    UserData& data = UserData::getInstance();
    std::string text =
        Translation::create("migrationNum", "base") + " " + toString(migration) + "\n";
    for (const char* key : kLabelStats) {
        text += toString(data.getStat(key, recordIndex)) + " " + Translation::create(key, "base") +
                "\n";
    }
    const bool left = migration % 2 != 0;
    engine::Label* label = engine::Label::createWithTTF(
        text, "fonts/antecessor.ttf", 30, {0.9f * layerWidth, 0.0f},
        left ? engine::TextHAlignment::LEFT : engine::TextHAlignment::RIGHT,
        engine::TextVAlignment::TOP);
    if (label == nullptr) {
        return nullptr;
    }
    label->setAnchorPoint(left ? engine::Vec2(0.0f, 0.0f) : engine::Vec2(1.0f, 0.0f));
    label->setPositionNormalized(left ? engine::Vec2(0.05f, 0.1f) : engine::Vec2(0.95f, 0.1f));
    label->setName(kLabelName);
    label->setTextColor(kLabelColor);
    return label;
}

}  // namespace Veyrun
