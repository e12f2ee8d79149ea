// An obstacle closing the route to a camp. A plain value: the world's catalogue owns it.
#pragma once

#include "Classes/model/Counts.h"

namespace Veyrun {

struct Block {
    // Food that clearing it costs.
    int food = 0;
    // Tools that clearing needs and spends.
    Counts tools;
    // Preys (hunted animals held by the group) that clearing spends.
    Counts preys;
};

}  // namespace Veyrun
