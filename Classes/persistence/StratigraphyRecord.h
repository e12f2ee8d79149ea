// The stratigraphy of one story in the key-value store: each drawn layer's colour, height and
// decorations. StratigraphyColumn rebuilds the camp scene's column from it; this class draws
// nothing, so the rules and the simulator keep it without the renderer.
//
// Ownership: refers to the store for its own lifetime.
//
//   StratigraphyRecord record(engine::KeyValueStore::getInstance(), "antecessor1");
//   record.storeLayer(layer);  // the layer already hangs in "stratigraphy"
//   StratigraphyRecord::LayerRecord deepest = record.readLayer(0);
//
// Keys: story + "_strata_" + n + "_..." for the n-th numbered layer (0 the deepest) and
// story + "_strata_superficial_..." for the surface layer; story + "_numLayers" counts the first.
#pragma once

#include <cstdint>  // Required for: uint8_t
#include <string>   // Required for: std::string
#include <vector>   // Required for: std::vector

#include "Classes/persistence/UserData.h"  // Required for: UserData::StatsRecord

namespace engine {
class KeyValueStore;
class Node;
}  // namespace engine

namespace Veyrun {

class StratigraphyRecord {
public:
    // What a decoration's name says about it; tested in this order, so a name holding both
    // "separator" and "vein" is a separator.
    enum class Decoration { Separator, Vein, Root, Surface, Other };

    struct DecorationRecord {
        std::string name;
        float x = 0.0f;
        float y = 0.0f;
    };

    // One layer as stored; absent keys read as 0, 0.0 and "".
    struct LayerRecord {
        float height = 0.0f;  // relative to the height of the camp scene's "game" node
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        std::vector<DecorationRecord> decorations;
    };

    static constexpr const char* kSurfaceName = "superficial";
    static constexpr const char* kLabelName = "stats";

    StratigraphyRecord(engine::KeyValueStore& store, const std::string& story);

    static Decoration classify(const std::string& name);

    // Writes one layer without flushing: UserData saves the game with it, so the layers and
    // the statistics records they label reach the disk together. A layer named "superficial"
    // overwrites the surface layer; any other is appended as the next numbered layer. A layer
    // that does not hang two levels below a node with a height, or a damaged count, stores
    // nothing (logged, false).
    bool storeLayer(const engine::Node* layer);

    // The stored count of numbered layers; a damaged store may claim more than it holds.
    int getLayerCount() const;
    // True when some key of numbered layer `index` is present.
    bool hasLayer(int index) const;
    bool exists() const { return getLayerCount() != 0; }
    LayerRecord readLayer(int index) const;
    LayerRecord readSurfaceLayer() const;

private:
    std::string base(int index) const;
    std::string surfaceBase() const;
    LayerRecord readLayerAt(const std::string& base) const;

    engine::KeyValueStore& store_;
    std::string story_;
};

}  // namespace Veyrun
