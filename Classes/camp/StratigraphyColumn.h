// The camp scene's stratigraphy column, rebuilt from a story's StratigraphyRecord: the numbered
// layers deepest first, then the surface layer, each with its decorations and migration label.
//
// Ownership: refers to the record for its own lifetime; the rebuilt layers are handed to the
// camp scene's "stratigraphy" node, which owns them.
//
//   StratigraphyRecord record(engine::KeyValueStore::getInstance(), "antecessor1");
//   StratigraphyColumn column(record);
//   float height = 0;
//   column.loadLayers(campScene, height);  // numbered layers, deepest first
//   column.loadSurfaceLayer(campScene, height);
//   StratigraphyColumn::loadStoryLayers(campScene, height);  // the same for the loaded story
#pragma once

#include <string>  // Required for: std::string

#include "Classes/persistence/StratigraphyRecord.h"

namespace engine {
class Label;
class LayerColor;
class Node;
}  // namespace engine

namespace Veyrun {

class StratigraphyColumn {
public:
    explicit StratigraphyColumn(const StratigraphyRecord& record);

    // Rebuilds the numbered layers into the "stratigraphy" node inside the camp scene's "game"
    // node; `stratigraphyHeight` becomes their total height.
    void loadLayers(engine::Node* camp, float& stratigraphyHeight) const;
    // Rebuilds the surface layer on top and adds its height to `stratigraphyHeight`.
    void loadSurfaceLayer(engine::Node* camp, float& stratigraphyHeight) const;

    // The same for the loaded story's record in the game's store, as the camp scene rebuilds it
    // (`UserData`'s record of the stratigraphy; the rules keep it, this class draws it).
    static void loadStoryLayers(engine::Node* camp, float& stratigraphyHeight);
    static void loadStorySurfaceLayer(engine::Node* camp, float& stratigraphyHeight);

    // The four-line label "stats" of migration `migration` over a layer `layerWidth` wide, with
    // the counts of statistics record `recordIndex`; on the left for odd migrations, on the
    // right for even ones. nullptr (logged) when the font cannot be opened.
    static engine::Label* createMigrationLabel(float layerWidth, int migration, int recordIndex);

private:
    static engine::LayerColor* createLayer(const StratigraphyRecord::LayerRecord& record,
                                           float width, float height);
    // The sprite of a stored decoration name; nullptr (logged) when no loaded atlas has it.
    static engine::Node* createDecoration(const std::string& name, const char* operation);
    // The camp scene's "game" node and its "stratigraphy" child; false (logged) when missing.
    static bool findColumn(engine::Node* camp, const char* operation, engine::Node*& game,
                           engine::Node*& column);

    const StratigraphyRecord& record_;
};

}  // namespace Veyrun
