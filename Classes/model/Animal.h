// A huntable species of the story's catalogue. A plain value: the world's catalogue owns it.
#pragma once

#include "Classes/model/Counts.h"

namespace Veyrun {

struct Animal {
    // Food each hunter costs when a hunt sets out.
    int food = 0;
    // Per hunter: the tools a hunt needs and spends.
    Counts huntTools;
    // The tools butchering with tools needs and spends.
    Counts butcherTools;
    float maxVelocity = 0.0f;
    float acceleration = 0.0f;
    // How much hitting it takes on the hunting ground; lowered by hunt-resistance improvements.
    float resistance = 0.0f;
    // What butchering one animal yields; "food" stands for the group's food.
    Counts resources;
    float anchorY = 0.0f;
};

}  // namespace Veyrun
