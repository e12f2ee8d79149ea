/*
 * Works out where hunters stand and where the ambush is sprung from the herd's mean x, then plays
 * a whole hunt with them. Both spots are read from the ground as it is when asked, so play asks
 * before its first step moves the simulation on.
 */
#include "Classes/model/HuntTactic.h"

#include <algorithm>  // Required for: std::clamp

namespace Veyrun {

namespace {

float herdMeanX(const HuntGround& ground) {
    float sum = 0;
    for (int i = 0; i < ground.getAnimalCount(); ++i) {
        sum += ground.getAnimalPosition(i).x;
    }
    // An empty herd gives 0, which avoids a division by zero.
    return ground.getAnimalCount() > 0 ? sum / static_cast<float>(ground.getAnimalCount()) : 0;
}

}  // namespace

std::vector<HuntGround::Point> HuntTactic::hunterSpots(const HuntGround& ground,
                                                       const HuntGround::Setup& setup, int party) {
    // A little more than one reach apart: together they cover the herd's path without gaps.
    const float spacing = 1.2f * setup.distHunting * setup.height;
    const float centre = herdMeanX(ground);
    std::vector<HuntGround::Point> spots;
    for (int k = 0; k < party; ++k) {
        // Centres the row on the herd: a party of 3 gets -1, 0, 1 and a party of 2 gets -0.5, 0.5.
        const float offset = (static_cast<float>(k) - 0.5f * static_cast<float>(party - 1));
        // Near an edge, hunters clamped to the same side share one x.
        const float x = std::clamp(centre + offset * spacing, 0.0f, setup.width);
        spots.push_back({x, 0.2f * setup.height});
    }
    return spots;
}

HuntGround::Point HuntTactic::ambushPoint(const HuntGround& ground,
                                          const HuntGround::Setup& setup) {
    return {herdMeanX(ground), setup.height};
}

int HuntTactic::play(const HuntGround::Setup& setup, int herd, int party) {
    HuntGround ground(setup, herd, party);
    for (const HuntGround::Point& spot : hunterSpots(ground, setup, party)) {
        ground.placeHunter(spot);
    }
    ground.springAmbush(ambushPoint(ground, setup));
    for (int step = 0; step < kStepLimit && !ground.isOver(); ++step) {
        ground.step();
    }
    return ground.getTakenCount();
}

}  // namespace Veyrun
