// The camp's sky for one visit: a shower of rain or snow where the camp allows it (one chance
// in four each, rain checked first), or, when neither starts, drifting clouds (`UIClouds`).
//
// The shower is a particle system named "weather" in the camp's "game" layer that removes itself
// once its last particle has died, so nothing here keeps a pointer to it: every operation looks
// it up by name, and the shower's timers are scheduled on the camp scene and die with it.
// Stateless: the operations work on the nodes of the camp scene they are given.
//
// Who calls what (the camp scene; V is the visible size, `camp` the group's current camp):
//   // createLandscape, once "sky" hangs in "landscape" in "game":
//   UIWeather::createSky(scene, *Group::getInstance().getCurrentCamp(), V);
//   // blurDone / nextScene (landscape blurred) and focusDone (sharp again):
//   UIWeather::hideShower(scene);       UIWeather::showShower(scene);
//   UIWeather::pauseClouds(scene);      UIWeather::resumeClouds(scene);
// `scene` is the camp scene, with the children "game" / "landscape" / "sky".
#pragma once

#include "engine/core/Geometry.h"  // Required for: Size

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace Veyrun {

class Camp;

class UIWeather {
public:
    // Names of the shower's one-shot timers on the camp scene.
    static constexpr const char* kRainStarts = "rainStarts";
    static constexpr const char* kRainEnds = "rainEnds";
    static constexpr const char* kSnowStarts = "snowStarts";
    static constexpr const char* kSnowEnds = "snowEnds";
    static constexpr const char* kWeatherName = "weather";

    // Rain, else snow, else clouds in "sky".
    static void createSky(engine::Node* scene, const Camp& camp, engine::Size visibleSize);
    // Each returns true when it started a shower: the sky tinted grey, a paused particle system
    // "weather" in "game" that starts after 2 s and stops after a drawn 20 to 60 s more.
    static bool checkRain(engine::Node* scene, const Camp& camp);
    static bool checkSnow(engine::Node* scene, const Camp& camp);

    // The shower, if one is still there.
    static engine::ParticleSystem* findShower(engine::Node* scene);
    static void hideShower(engine::Node* scene);
    static void showShower(engine::Node* scene);
    // The clouds and each cloud, if the sky has them.
    static void pauseClouds(engine::Node* scene);
    static void resumeClouds(engine::Node* scene);

    // The grey of a showery sky.
    static constexpr engine::Color3B kShowerSky{174, 181, 192};
};

}  // namespace Veyrun
