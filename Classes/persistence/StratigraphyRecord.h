// The stratigraphy of one story in the key-value store: each drawn layer's colour, height and
// decorations, and the column rebuilt from them when a camp scene opens.
//
// Ownership: refers to the store for its own lifetime; the rebuilt layers are handed to the
// camp scene's "stratigraphy" node, which owns them.
//
//   StratigraphyRecord record(engine::KeyValueStore::getInstance(), "antecessor1");
//   record.storeLayer(layer);                  // the layer already hangs in "stratigraphy"
//   float height = 0;
//   record.loadLayers(campScene, height);      // numbered layers, deepest first
//   record.loadSurfaceLayer(campScene, height);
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
class Label;
class LayerColor;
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

    // Writes one layer and flushes. A layer named "superficial" overwrites the surface layer;
    // any other is appended as the next numbered layer. A layer that does not hang two levels
    // below a node with a height is not stored (logged).
    void storeLayer(const engine::Node* layer);

    // The stored count of numbered layers.
    int getLayerCount() const;
    bool exists() const { return getLayerCount() != 0; }
    LayerRecord readLayer(int index) const;
    LayerRecord readSurfaceLayer() const;

    // Rebuilds the numbered layers into the "stratigraphy" node inside the camp scene's "game"
    // node; `stratigraphyHeight` becomes their total height.
    void loadLayers(engine::Node* camp, float& stratigraphyHeight) const;
    // Rebuilds the surface layer on top and adds its height to `stratigraphyHeight`.
    void loadSurfaceLayer(engine::Node* camp, float& stratigraphyHeight) const;

    // The four-line label "stats" of migration `migration` over a layer `layerWidth` wide, with
    // the counts of statistics record `recordIndex`; on the left for odd migrations, on the
    // right for even ones. nullptr (logged) when the font cannot be opened.
    static engine::Label* createMigrationLabel(float layerWidth, int migration, int recordIndex);

private:
    std::string base(int index) const;
    std::string surfaceBase() const;
    LayerRecord readLayerAt(const std::string& base) const;
    static engine::LayerColor* createLayer(const LayerRecord& record, float width, float height);
    // The sprite of a stored decoration name; nullptr (logged) when no loaded atlas has it.
    static engine::Node* createDecoration(const std::string& name, const char* operation);
    // The camp scene's "game" node and its "stratigraphy" child; false (logged) when missing.
    static bool findColumn(engine::Node* camp, const char* operation, engine::Node*& game,
                           engine::Node*& column);

    engine::KeyValueStore& store_;
    std::string story_;
};

}  // namespace Veyrun
