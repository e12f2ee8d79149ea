#include "Classes/activities/HoldRing.h"

namespace Veyrun {

HoldRing::Tick HoldRing::hold() {
    Tick tick;
    tick.percentage = percentage_;
    if (percentage_ < kFull) {
        tick.consumed = static_cast<float>((percentage_ - kRest) * 4);
        ++percentage_;
        return tick;
    }
    // The full ring is shown for one tick before the activity runs, as the finger expects.
    tick.complete = true;
    tick.consumed = static_cast<float>((kFull - kRest) * 4);
    percentage_ = kRest;
    return tick;
}

bool HoldRing::drain() {
    if (percentage_ > kRest) {
        --percentage_;
    }
    return percentage_ <= kRest;
}

}  // namespace Veyrun
