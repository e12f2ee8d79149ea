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
        preference -= kEmptyPenalty;
    }
    if (change > 0) {
        // Food beyond the limit is lost.
        preference -= kWastePenalty * std::max(0, after - limit);
    }
    return preference;
}

}  // namespace Veyrun
