// A player who watches the food bar: greedy's choice, weighed by the food it leaves for the
// next few actions. An action that would empty the food (and so force a migration) or leave
// too little for the cheapest next step is put off, food is not gathered into a full store,
// and food counts for more the emptier the store is.
//
// Ownership: keeps what the greedy policy keeps for one game.
#pragma once

#include "Classes/model/GreedyPolicy.h"

namespace Veyrun {

class CarefulPolicy : public GreedyPolicy {
public:
    // The food kept back for the next actions.
    static constexpr int kReserve = 3;

protected:
    double preference(const PlayChoice& choice, const Group& group,
                      const World& world) const override;
};

}  // namespace Veyrun
