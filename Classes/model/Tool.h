// A tool the group can make. A plain value: the world's catalogue owns it.
#pragma once

#include "Classes/model/Counts.h"

namespace Veyrun {

struct Tool {
    // The cost of making one; "food" stands for the group's food.
    Counts resources;
};

}  // namespace Veyrun
