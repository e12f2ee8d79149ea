/*
 * Multiplies resistance by the percentage left: a value of 20 gives a factor of 0.8, and applying
 * it twice gives 0.64.
 */
#include "Classes/model/ImprovementHuntResistance.h"

#include "Classes/model/World.h"

namespace Veyrun {

void ImprovementHuntResistance::apply() {
    for (auto& [id, animal] : World::getInstance().getAnimals()) {
        if (herd_ == "all" || herd_ == id) {
            double factor = (100.0 - static_cast<double>(value_)) / 100.0;
            animal.resistance = static_cast<float>(static_cast<double>(animal.resistance) * factor);
        }
    }
}

}  // namespace Veyrun
