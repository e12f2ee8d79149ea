/*
 * Translates a drawn layer into flat keys of the store and reads such keys back as plain records.
 * storeLayer chooses the key base from the layer's name, writes height, colour and decorations
 * under it, and for a numbered layer raises the layer count last. Reading uses the same bases and
 * replaces absent values with zeros, so a partly stored layer still gives a record. Nothing here
 * flushes; that is left to the caller.
 */
#include "Classes/persistence/StratigraphyRecord.h"

#include <limits>  // Required for: std::numeric_limits

#include "Classes/shell/StringUtils.h"  // Required for: toString, the decimal layer indexes
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace Veyrun {

namespace {

// Integer colour channels read back from a damaged store stay within a byte.
uint8_t channel(int value) {
    // Clamped before the cast, which would wrap otherwise: 256 gives 255 here, not 0.
    return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace

StratigraphyRecord::StratigraphyRecord(engine::KeyValueStore& store, const std::string& story)
    : store_(store), story_(story) {}

// Matches a part of the name anywhere, with case mattering. The result decides both which
// coordinates storeLayer saves and where StratigraphyColumn places the sprite, so a changed test
// or order also moves decorations that are already stored.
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

bool StratigraphyRecord::storeLayer(const engine::Node* layer) {
    const engine::Node* column = layer ? layer->getParent() : nullptr;
    const engine::Node* game = column ? column->getParent() : nullptr;
    if (game == nullptr || game->getContentSize().height <= 0.0f) {
        // Its height is kept relative to "game": without it the record would hold nonsense.
        engine::log("UserData::storeStratigraphicalLayer - error, layer outside the game node");
        return false;
    }
    const int count = getLayerCount();
    const bool surface = layer->getName() == kSurfaceName;
    // The surface layer has its own key base and does not use the count, so a damaged count need
    // not stop it.
    if (!surface && (count < 0 || count == std::numeric_limits<int>::max())) {
        // A damaged count: the next index would leave the range of layer indexes.
        engine::log("UserData::storeStratigraphicalLayer - error, stored layer count %d", count);
        return false;
    }
    const std::string b = surface ? surfaceBase() : base(count);

    // Kept as a fraction so that the layer fits a game node of another height: 160 of 640 is
    // stored as 0.25.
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
        // Coordinates are saved just where rebuilding needs them: roots hang from the top edge, so
        // x is enough, and other decorations need both. Separators, veins and surfaces are placed
        // by rule.
        if (kind == Decoration::Root || kind == Decoration::Other) {
            store_.setFloat(key + "_x", child->getPosition().x);
        }
        if (kind == Decoration::Other) {
            store_.setFloat(key + "_y", child->getPosition().y);
        }
    }
    if (!surface) {
        // The old count was this layer's index, so the new one covers it: the first layer is
        // written at index 0 and leaves a count of 1.
        store_.setInteger(story_ + "_numLayers", count + 1);
    }
    return true;
}

// One of these keys is enough, so a layer that lost some of them is still rebuilt, with zeros for
// the rest. Decoration keys alone do not count.
bool StratigraphyRecord::hasLayer(int index) const {
    const std::string b = base(index);
    for (const char* key : {"_height", "_red", "_green", "_blue", "_numDecorations"}) {
        if (store_.hasKey(b + key)) {
            return true;
        }
    }
    return false;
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
    // A zero or negative count leaves the decorations empty.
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

}  // namespace Veyrun
