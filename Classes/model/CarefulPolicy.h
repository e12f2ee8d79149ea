// A player who watches the food bar: greedy's choice, weighed by the food it leaves for the
// next actions. An action that would empty the food (and so force a migration) is put off
// while something else worth doing can be done, and food is not gathered into a full store.
//
// Ownership: keeps what the greedy policy keeps for one game.
#pragma once

#include "Classes/model/GreedyPolicy.h"

namespace Veyrun {

class CarefulPolicy : public GreedyPolicy {
public:
    // What emptying the food, and each food gained over the limit, cost a choice's score.
    static constexpr double kEmptyPenalty = 15.0;
    static constexpr double kWastePenalty = 1.5;

protected:
    double preference(const PlayChoice& choice, const Group& group,
                      const World& world) const override;
};

}  // namespace Veyrun
