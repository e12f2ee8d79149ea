// The column of earth layers that hangs below the camp's landscape: the node "stratigraphy" of
// the camp scene's "game" layer. It draws new layers (the three ancient ones and the surface of
// a new game, the layer of a camp stay once it is over), stores each one the moment it is drawn,
// and rebuilds the stored column when a camp scene opens.
//
// Ownership: the camp scene's "game" node owns this node; this node owns its layers, and each
// layer its decorations. The column reads the loaded story and the statistics from `World` and
// `UserData` and writes layers only through `UserData::storeStratigraphicalLayer`.
//
// Who calls what (the camp scene's openings; V is the visible size):
//   auto* column = UIStratigraphy::create(V);       // in initConcrete, added to "game" by the camp
//   game->addChild(column);
//   // createSceneStart / createSceneContinue (runFirstActionFromMenu):
//   float T = column->openFromMenu();               // rebuilds, or draws and stores a first column
//   // createSceneMigration (runFirstActionAfterMigration): the stay's layer was stored by the
//   // migration scene (storeStayLayer); it comes back one screen width to the right of its place
//   engine::Node* fresh = column->openAfterMigration(T);  // slide `fresh` by (-V.width, 0)
//   // createSceneFromActivity (runFirstAction):
//   float T = column->rebuild();
// Each of them sizes the column (V.width, T) itself. The node needs its parent to be the camp
// scene's "game" node and that node's parent the camp scene when it rebuilds or stores.
//
//   x  --------------------  top of "game" (the landscape above)
//      |   surface layer  |  0.1 V high, roots hanging from its top edge
//      |  stay layer N    |  (0.2 + 0.001 x actions of the stay) V high, label left or right
//      |  ...             |
//      |  ancient layer 2 |  0.3 V high, a human fossil
//      |  ancient layer 1 |  0.35 V high
//      |  ancient layer 0 |  0.35 V high, the deepest
#pragma once

#include <string>  // Required for: frame names
#include <vector>  // Required for: the fossil queue

#include "engine/core/Geometry.h"  // Required for: Size
#include "engine/core/Node.h"      // Required for: the node this column is
#include "engine/core/Ref.h"       // Required for: RefPtr, the queued fossils

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

namespace Veyrun {

class UIStratigraphy : public engine::Node {
public:
    // The layers' colours, by colour index.
    static constexpr int kColourCount = 3;
    static constexpr int kVeinCount = 3;
    static constexpr int kSeparatorCount = 4;
    static constexpr int kSurfaceSeparatorCount = 3;
    static constexpr int kRootCount = 5;
    static constexpr int kFossilTries = 20;

    static UIStratigraphy* create(engine::Size visibleSize);
    const char* getKind() const override { return "UIStratigraphy"; }

    // Openings of the camp scene; each returns the column height T.
    // A new game or a continued one: the stored column rebuilt, or a first one drawn and stored.
    float openFromMenu();
    // After a migration: the stored column rebuilt, the newest layer (the stay just left) moved
    // one screen width to the right; `newLayer` receives it (nullptr when only ancient layers
    // are stored, which happens when the migration scene had no column to add to). The stay's
    // statistics record was started with its layer: the camp starts no other.
    float openAfterMigration(engine::Node*& newLayer);
    // Back from an activity or a continued game: numbered layers, then the surface layer.
    float rebuild();

    // Drawing (random); the layers are not added anywhere unless stated.
    engine::LayerColor* createNewLayer();
    engine::LayerColor* createNewSuperficialLayer();
    // Draws, adds, fills and stores the three ancient layers.
    void generateNewStratigraphy();
    // Adds the small fossils to the queue, places every queued fossil in `layer` without
    // overlap where 20 tries allow it, and empties the queue.
    void fillFossils(engine::Node* layer);
    // The layer of the stay just ended, with its label and human fossil, added to this column
    // at one screen width to the right of its place, and stored. Starts the next statistics
    // record. Returns the layer.
    engine::LayerColor* drawStayLayer();

    // The migration scene stores the stay's layer the moment the group has migrated, so that a
    // game killed on that screen keeps it: the layer is drawn into a detached copy of the camp's
    // "game" node (visible size) and stored, and the next statistics record begins. Does nothing
    // (false) when the story has no stored column yet (the prologue's journey), since the first
    // camp then draws the ancient layers.
    static bool storeStayLayer(engine::Size visibleSize);

    float getStratigraphyHeight() const { return stratigraphyHeight_; }
    int getLastColourPick() const { return lastColourPick_; }
    int getLastVeinPick() const { return lastVeinPick_; }
    int getLastSeparatorPick() const { return lastSeparatorPick_; }
    // The colour of a colour index (0 to 2).
    static engine::Color3B colourOf(int index);

protected:
    explicit UIStratigraphy(engine::Size visibleSize);

private:
    engine::Sprite* queueFossil(const std::string& frame);
    engine::Node* camp() const;

    engine::Size visibleSize_;
    int lastColourPick_ = -1;
    int lastVeinPick_ = -1;
    int lastSeparatorPick_ = -1;
    float stratigraphyHeight_ = 0.0f;
    // Queued fossils are not in the tree yet; the queue keeps them alive until placed.
    std::vector<engine::RefPtr<engine::Sprite>> fossilSprites_;
};

}  // namespace Veyrun
