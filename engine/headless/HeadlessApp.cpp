/*
 * Runs the shared director with no renderer and feeds it touches by hand. Frames advance only
 * through step, which stepSeconds and swipe call; the touch methods all end in dispatch and run no
 * frame themselves. State lives in the director, so two apps alive at once would share it.
 */
#include "engine/headless/HeadlessApp.h"

#include "engine/core/Scene.h"

namespace engine {

HeadlessApp::HeadlessApp(Size frameSize) {
    Director& d = Director::getInstance();
    // Reset comes first, so that the settings below apply to the fresh stage.
    d.reset();
    d.setRenderer(nullptr);
    d.setFrameSize(frameSize);
    d.setDesignResolutionSize(1080, 1920, ResolutionPolicy::FixedWidth);
    d.setAnimationInterval(kFrameTime);
}

HeadlessApp::~HeadlessApp() {
    Director::getInstance().reset();
}

void HeadlessApp::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Director::getInstance().mainLoop(kFrameTime);
        ++frames_;
    }
}

void HeadlessApp::stepSeconds(float seconds) {
    int frames = static_cast<int>(seconds / kFrameTime + 0.999f);
    step(frames);
}

void HeadlessApp::touchBegan(Vec2 location, int id) {
    dispatch(TouchDispatcher::Phase::Began, location, id);
}

void HeadlessApp::touchMoved(Vec2 location, int id) {
    dispatch(TouchDispatcher::Phase::Moved, location, id);
}

void HeadlessApp::touchEnded(Vec2 location, int id) {
    dispatch(TouchDispatcher::Phase::Ended, location, id);
}

void HeadlessApp::touchCancelled(Vec2 location, int id) {
    dispatch(TouchDispatcher::Phase::Cancelled, location, id);
}

void HeadlessApp::tap(Vec2 location, int id) {
    touchBegan(location, id);
    touchEnded(location, id);
}

void HeadlessApp::swipe(Vec2 from, Vec2 to, int steps, int id) {
    touchBegan(from, id);
    step();
    for (int i = 1; i <= steps; ++i) {
        // With 10 steps from x 0 to 100 the moves land on 10, 20 up to 100. The cast keeps the
        // fraction from being cut to 0, and with 0 steps the loop never divides.
        touchMoved(from + (to - from) * (static_cast<float>(i) / steps), id);
        step();
    }
    touchEnded(to, id);
}

std::string HeadlessApp::dumpTree() const {
    Scene* scene = runningScene();
    return scene ? scene->dumpTree() : std::string();
}

// Looks up the running scene at each call: if a frame within a swipe changes the scene, the later
// phases go to the new one.
void HeadlessApp::dispatch(TouchDispatcher::Phase phase, Vec2 location, int id) {
    Director& d = Director::getInstance();
    d.getTouchDispatcher().dispatch(phase, id, location, d.getRunningScene());
}

}  // namespace engine
