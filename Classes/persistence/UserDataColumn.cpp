// The members of UserData that rebuild the camp scene's stratigraphy column. They draw, so they
// live in the game library; the rest of UserData is part of the rules.
#include "Classes/model/World.h"
#include "Classes/persistence/StratigraphyColumn.h"
#include "Classes/persistence/StratigraphyRecord.h"
#include "Classes/persistence/UserData.h"
#include "engine/core/KeyValueStore.h"

namespace Veyrun {

void UserData::loadLayers(engine::Node* camp, float& stratigraphyHeight) {
    const StratigraphyRecord record(engine::KeyValueStore::getInstance(),
                                    World::getInstance().getId());
    StratigraphyColumn(record).loadLayers(camp, stratigraphyHeight);
}

void UserData::loadSurfaceLayer(engine::Node* camp, float& stratigraphyHeight) {
    const StratigraphyRecord record(engine::KeyValueStore::getInstance(),
                                    World::getInstance().getId());
    StratigraphyColumn(record).loadSurfaceLayer(camp, stratigraphyHeight);
}

}  // namespace Veyrun
