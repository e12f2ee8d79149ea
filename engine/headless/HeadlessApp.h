// The director without a window: frames stepped with a fixed dt and touches injected in design
// coordinates. Scene tests and tools run the game through it.
//
// Ownership: the app resets the shared director when it is made and when it goes, so each test
// starts from an empty stage; it owns nothing else.
//
//   engine::HeadlessApp app;                   // 1080 x 1920, 1/60 s frames
//   app.director().runWithScene(UIMainMenu::createScene());
//   app.stepSeconds(1.0f);
//   app.tap({540, 960});
//   EXPECT_NE(app.dumpTree().find("Sprite \"title\""), std::string::npos);
#pragma once

#include <string>  // Required for: std::string

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"

namespace engine {

class Scene;

class HeadlessApp {
public:
    static constexpr float kFrameTime = Director::kFrameTime;

    explicit HeadlessApp(Size frameSize = {1080, 1920});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Director& director() { return Director::getInstance(); }
    Scene* runningScene() const { return Director::getInstance().getRunningScene(); }

    void step(int frames = 1);
    // Steps whole frames until at least `seconds` have passed.
    void stepSeconds(float seconds);
    unsigned framesStepped() const { return frames_; }

    void touchBegan(Vec2 location, int id = 0);
    void touchMoved(Vec2 location, int id = 0);
    void touchEnded(Vec2 location, int id = 0);
    void touchCancelled(Vec2 location, int id = 0);
    // Began and ended at the same place, with no frame in between.
    void tap(Vec2 location, int id = 0);
    // Began at `from`, `steps` moves with a frame after each, ended at `to`.
    void swipe(Vec2 from, Vec2 to, int steps = 10, int id = 0);

    // The running scene as text (see Node::dumpTree); empty when there is none.
    std::string dumpTree() const;

private:
    void dispatch(TouchDispatcher::Phase phase, Vec2 location, int id);
    unsigned frames_ = 0;
};

}  // namespace engine
