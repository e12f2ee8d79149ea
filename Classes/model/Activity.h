// The place of an activity spot in a camp's picture. A plain value held by its camp.
#pragma once

#include <string>  // Required for: std::string

namespace Veyrun {

struct Activity {
    // The activity id ("gather", "hunt", ...): selects what the camp shows and opens there.
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    // 0 lets the camp scene derive the scale from y.
    float scale = 0.0f;
};

}  // namespace Veyrun
