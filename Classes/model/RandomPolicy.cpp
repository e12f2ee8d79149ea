/*
 * Picks with equal chance from the caller's generator, so the same seed and the same lists give
 * the same play.
 */
#include "Classes/model/RandomPolicy.h"

namespace Veyrun {

const PlayChoice& RandomPolicy::choose(const std::vector<PlayChoice>& choices,
                                       const Group& /*group*/, const World& /*world*/,
                                       std::mt19937& random) {
    // Both bounds are inclusive, hence the - 1. An empty list would wrap the upper bound around,
    // so choices must hold at least one.
    std::uniform_int_distribution<size_t> pick(0, choices.size() - 1);
    return choices[pick(random)];
}

int RandomPolicy::chooseEvent(const std::vector<Event*>& offered, std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, static_cast<int>(offered.size()) - 1);
    return pick(random);
}

}  // namespace Veyrun
