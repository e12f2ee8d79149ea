// What the development entries (`veyrun --scene`) and the scene tests need to open an activity
// without walking through a camp: a stand-in background, a stocked inventory, the hunting
// ground alone.
//
//   stockInventory("deer:2,flake:1,food:9");
//   SceneRegistry::openActivity("butcher", activityBackground(""));
#pragma once

#include <string>  // Required for: activity names

#include "engine/render/Image.h"

namespace engine {
class Scene;
}

namespace Veyrun {

// For the development entries, which open an activity without a camp: the picture in the file
// when one is given and readable, else a plain dusk-green screen of the visible size.
engine::Image activityBackground(const std::string& picturePath);
// For the development entries: "deer:2,flake:1,food:9" sets those counts as held, each id taken
// as the story's animal, tool or else resource ("food" is the food). Malformed parts are logged
// and skipped.
void stockInventory(const std::string& counts);
// For the development entries: the hunting ground alone, over a herd of `herd` `animal` in the
// current camp (the camp's herd set to that size, so the outcome shrinks it as a hunt does) and
// a party of `hunters`. An empty animal takes the camp's first herd with animals, a herd below 1
// its size there; a seed of 0 or more seeds the shared generator before the herd is placed.
// nullptr (logged) when there is no animal to hunt.
engine::Scene* openHuntingGround(std::string animal, int herd, int hunters, int seed);

}  // namespace Veyrun
