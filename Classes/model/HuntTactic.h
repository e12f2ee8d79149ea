// How a sensible player hunts: the party stands side by side in the band under the herd's mean
// position, a reach apart, and the ambush is sprung when the ambusher is right above the herd,
// so the herd runs straight into the hunters. The simulator plays hunts this way; a bot that
// taps the real hunting ground can ask it where to tap.
#pragma once

#include <vector>  // Required for: the hunters' spots

#include "Classes/model/HuntGround.h"

namespace Veyrun {

class HuntTactic {
public:
    // Where each hunter of the party stands, in placing order.
    static std::vector<HuntGround::Point> hunterSpots(const HuntGround& ground,
                                                      const HuntGround::Setup& setup, int party);
    // Where the ambusher should be when the ambush is sprung.
    static HuntGround::Point ambushPoint(const HuntGround& ground, const HuntGround::Setup& setup);
    // Plays one whole hunt on a fresh ground; returns the number of animals taken.
    static int play(const HuntGround::Setup& setup, int herd, int party);
    // Steps after which a hunt is called off; a real hunt ends long before (every animal is
    // taken or has left the screen).
    static constexpr int kStepLimit = 100000;
};

}  // namespace Veyrun
