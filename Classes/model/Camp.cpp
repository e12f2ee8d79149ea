/*
 * Keeps herds as counts by animal id, where an absent entry differs from a 0. getNumAnimals()
 * gives -1 for an absent one, and updateHerd() needs a positive change to create it. Growth
 * changes the entries in place and passes over empty herds, so a herd at 0 comes back only through
 * updateHerd() or setHerd().
 */
#include "Classes/model/Camp.h"

#include <algorithm>  // Required for: std::clamp

#include "Classes/model/World.h"  // the loaded story's id decides which herds never grow
#include "engine/core/Random.h"

namespace Veyrun {

bool Camp::herdCanGrow(const std::string& animal) {
    const std::string& story = World::getInstance().getId();
    return !((animal == "turtle" && story == "antecessor1") ||
             (animal == "woollyRhino" && story == "neanderthal2"));
}

Camp::Camp(const std::string& name, float x, float y) : name_(name), x_(x), y_(y) {}

int Camp::getNumAnimals(const std::string& animal) const {
    auto found = herds_.find(animal);
    return found == herds_.end() ? -1 : found->second;
}

void Camp::updateHerd(const std::string& animal, int change) {
    auto found = herds_.find(animal);
    if (found == herds_.end()) {
        if (change >= 1) {
            herds_[animal] = change;
        }
        return;
    }
    // Summed in 64 bits so that a huge change cannot overflow before the clamp.
    long long sum = static_cast<long long>(found->second) + change;
    found->second = static_cast<int>(std::clamp<long long>(sum, 0, kMaxHerd));
}

void Camp::removeHerd(const std::string& animal) {
    herds_[animal] = 0;
}

void Camp::increaseHerdsAfterMove() {
    increaseHerds(0, 1);
}

void Camp::increaseHerdsAfterMigration() {
    increaseHerds(1, 4);
}

void Camp::increaseHerds(int least, int most) {
    for (auto& [animal, size] : herds_) {
        // The limit is tested before growing: a herd of 20 can reach 24 and then grows no more,
        // and even an updateHerd() with a change of 0 brings it back to 20.
        if (size < 1 || size > kMaxHerd || !herdCanGrow(animal)) {
            continue;
        }
        size += engine::Random::uniformInt(least, most);
    }
}

}  // namespace Veyrun
