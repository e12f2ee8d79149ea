// What the page may ask of the running game, as C functions the page calls through Module:
// the scene shown, touches on named nodes or design points, the game's state, the frame
// figures, a story's packages arriving and the page's leaving. The browser test
// (web/test/browser-test.mjs) plays the game through them as the scripted player does on a
// desktop; a person's own touches come through SDL instead.
//
// Every returned text is valid until the next call of the same function.
#include <emscripten/emscripten.h>  // Required for: EMSCRIPTEN_KEEPALIVE

#include <cstdint>  // Required for: uint32_t
#include <memory>   // Required for: std::make_shared
#include <random>   // Required for: std::mt19937
#include <string>   // Required for: the texts handed out

#include "Classes/model/Group.h"
#include "Classes/model/World.h"
#include "Classes/persistence/UserData.h"
#include "Classes/shell/GameStateReport.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/headless/FrameStepper.h"
#include "engine/headless/NodeFinder.h"
#include "engine/headless/TouchDriver.h"
#include "web/WebShell.h"
#include "web/WebStoryAssets.h"

namespace {

engine::Scene* runningScene() {
    return engine::Director::getInstance().getRunningScene();
}

// A stepper only for the driver's taps, which step no frame: the browser steps the game.
engine::TouchDriver& finger() {
    static engine::FrameStepper frames;
    static engine::TouchDriver driver(frames);
    return driver;
}

engine::Vec2 pressedAt;

void touch(engine::TouchDispatcher::Phase phase, engine::Vec2 where) {
    engine::Director& director = engine::Director::getInstance();
    director.getTouchDispatcher().dispatch(phase, 0, where, runningScene());
}

}  // namespace

extern "C" {

// The running scene's name; "" while a fade runs or before the first scene.
EMSCRIPTEN_KEEPALIVE const char* veyrun_scene() {
    static std::string name;
    engine::Scene* scene = runningScene();
    name = scene && !engine::Director::getInstance().isInTransition() ? scene->getName() : "";
    return name.c_str();
}

// 1 when a node of that name or path is shown in the running scene.
EMSCRIPTEN_KEEPALIVE int veyrun_shown(const char* nameOrPath) {
    return engine::NodeFinder::find(runningScene(), nameOrPath) != nullptr ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int veyrun_accepting_touches() {
    return engine::TouchDriver::isAcceptingTouches() ? 1 : 0;
}

// The centre of the node in design units as "x y", "" when it is not shown: where a real
// finger or mouse must go for it.
EMSCRIPTEN_KEEPALIVE const char* veyrun_node_centre(const char* nameOrPath) {
    static std::string centre;
    centre.clear();
    if (engine::Node* node = engine::NodeFinder::find(runningScene(), nameOrPath)) {
        engine::Vec2 where = engine::NodeFinder::centreInWorld(node);
        centre = std::to_string(where.x) + " " + std::to_string(where.y);
    }
    return centre.c_str();
}

// A tap on the node's centre: 1 done, 0 no such node shown, -1 touches are off.
EMSCRIPTEN_KEEPALIVE int veyrun_tap(const char* nameOrPath) {
    engine::Node* node = engine::NodeFinder::find(runningScene(), nameOrPath);
    if (!node) {
        return 0;
    }
    if (!engine::TouchDriver::isAcceptingTouches()) {
        return -1;
    }
    finger().tap(node);
    return 1;
}

// A tap at a point of the design space (x right, y up, as the game's nodes see it).
EMSCRIPTEN_KEEPALIVE void veyrun_tap_at(float x, float y) {
    finger().tap(engine::Vec2{x, y});
}

// A finger put down on the node's centre (1; 0 when it is not shown or touches are off), and
// lifted where it went down: together a hold, timed by the page.
EMSCRIPTEN_KEEPALIVE int veyrun_press(const char* nameOrPath) {
    engine::Node* node = engine::NodeFinder::find(runningScene(), nameOrPath);
    if (!node || !engine::TouchDriver::isAcceptingTouches()) {
        return 0;
    }
    pressedAt = engine::NodeFinder::centreInWorld(node);
    touch(engine::TouchDispatcher::Phase::Began, pressedAt);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void veyrun_release() {
    touch(engine::TouchDispatcher::Phase::Ended, pressedAt);
}

// The game's state as one line of JSON (the scripted player's "state").
EMSCRIPTEN_KEEPALIVE const char* veyrun_state() {
    static std::string state;
    engine::Scene* scene = runningScene();
    state = Veyrun::GameStateReport::describe(
        scene ? scene->getName() : "", Veyrun::World::getInstance(), Veyrun::Group::getInstance(),
        Veyrun::UserData::getInstance());
    return state.c_str();
}

// Frames the game has stepped, and the milliseconds they took in the game's own code.
EMSCRIPTEN_KEEPALIVE double veyrun_frames() {
    web::WebShell* shell = web::WebShell::getInstance();
    return shell ? static_cast<double>(shell->getFrameStats().frames) : 0;
}

EMSCRIPTEN_KEEPALIVE double veyrun_game_seconds() {
    web::WebShell* shell = web::WebShell::getInstance();
    return shell ? shell->getFrameStats().gameSeconds : 0;
}

EMSCRIPTEN_KEEPALIVE double veyrun_busy_milliseconds() {
    web::WebShell* shell = web::WebShell::getInstance();
    return shell ? shell->getFrameStats().busyMilliseconds : 0;
}

EMSCRIPTEN_KEEPALIVE void veyrun_reset_frame_stats() {
    if (web::WebShell* shell = web::WebShell::getInstance()) {
        shell->resetFrameStats();
    }
}

// The random draws from this seed on, as the scripted player's "seed": the shared generator, and
// one generator of its own for the event picker's fresh seeds, so a replay picks alike.
EMSCRIPTEN_KEEPALIVE void veyrun_seed(uint32_t value) {
    engine::Random::seed(value);
    auto picker = std::make_shared<std::mt19937>(value);
    Veyrun::World::getInstance().setPickerSeedSource([picker] { return (*picker)(); });
}

// The page's answers about a story's packages (web/WebStoryAssets.h).
EMSCRIPTEN_KEEPALIVE void veyrun_story_progress(float fraction) {
    web::WebStoryAssets::progressed(fraction);
}

EMSCRIPTEN_KEEPALIVE void veyrun_story_arrived(int ready) {
    web::WebStoryAssets::arrived(ready != 0);
}

// The page goes (pagehide): saved as a phone saves a game sent to the background.
EMSCRIPTEN_KEEPALIVE void veyrun_page_leaving() {
    if (web::WebShell* shell = web::WebShell::getInstance()) {
        shell->enterBackground();
    }
}

}  // extern "C"
