#include "Classes/model/CarefulPolicy.h"

#include <algorithm>  // Required for: std::max

#include "Classes/model/Group.h"

namespace Veyrun {

double CarefulPolicy::preference(const PlayChoice& choice, const Group& group,
                                 const World& world) const {
    const int food = group.getFood();
    const int limit = group.getMaxFood();
    const int change = foodChangeOf(choice, group, world);
    const int after = food + change;
    double preference = 0.0;
    if (change < 0 && after <= 0) {
        // The food runs out: the group migrates, and the grade counts every migration.
        preference -= 40.0;
    } else if (change < 0 && after < kReserve) {
        preference -= 3.0 * (kReserve - after);
    }
    if (change > 0) {
        const int wasted = std::max(0, after - limit);
        const double hunger = limit > 0 ? 1.0 - static_cast<double>(food) / limit : 0.0;
        preference += 2.0 * hunger * (change - wasted) - 1.5 * wasted;
    }
    return preference;
}

}  // namespace Veyrun
