// A gathering area. A plain value, copied whole where needed: the world's catalogue owns it.
#pragma once

#include "Classes/model/Counts.h"

namespace Veyrun {

struct Area {
    // Food that gathering there costs.
    int foodReq = 0;
    // Tools that gathering needs and spends.
    Counts tools;
    // What one gathering yields ("food" is the group's food); events change these amounts.
    Counts resources;
};

}  // namespace Veyrun
