/*
 * Decides by chance, before each action, between a random choice and the one made by the greedy
 * policy it owns.
 */
#include "Classes/model/WeakPolicy.h"

#include <algorithm>  // Required for: std::clamp

namespace Veyrun {

WeakPolicy::WeakPolicy(double mistakes) : mistakes_(std::clamp(mistakes, 0.0, 1.0)) {}

const PlayChoice& WeakPolicy::choose(const std::vector<PlayChoice>& choices, const Group& group,
                                     const World& world, std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The draw lies from 0 up to but not including 1, so 0 never errs and 1 always does. On a
    // mistake the greedy policy is not asked at all.
    if (chance(random) < mistakes_) {
        std::uniform_int_distribution<size_t> pick(0, choices.size() - 1);
        return choices[pick(random)];
    }
    return greedy_.choose(choices, group, world, random);
}

}  // namespace Veyrun
