// The director: the scene stack and the frame step, and the services every node reaches
// (scheduler, action manager, touch dispatcher). Nothing else lives here.
//
// Ownership: the director retains the scenes on its stack and owns its scheduler, action manager
// and touch dispatcher; it refers to a renderer it does not own.
//
//   Director& director = Director::getInstance();
//   director.setFrameSize({1080, 2340});
//   director.setDesignResolutionSize(1080, 1920, ResolutionPolicy::FixedWidth);
//   director.runWithScene(menu);
//   director.replaceScene(TransitionFade::create(0.5f, intro, {51, 43, 62}));
//   director.mainLoop(1.0f / 60);   // one frame: scene change, timers, actions, drawing
//
// Scene changes asked for during a frame happen at the start of the next one (after a running
// fade ends). One change at a time: asking for another while one is pending is logged
// ("Director::replaceScene - error, ...") and refused, and the first one happens.
//
// Lifetime of singletons, the director's and every other of the engine and the game (the
// autorelease pool, the file, texture, frame, program and font caches, the store, the audio
// player, the log's captures; the world, the group, the user data, the story loader, the audio
// repository, the shaders): each is made on first use and never destroyed. Its getInstance keeps
// it behind a function-local pointer, `static auto* instance = new T();`, so LeakSanitizer finds
// it reachable to the end. No destructor of theirs runs at exit, so no order of destruction has
// to be right: no texture or program deletes its GL names after the context has gone, no node is
// released into a scheduler already destroyed, the loader's thread never finds the cache or the
// log it works with taken down under it. What is owed at exit is done by calls, not destructors:
// the shells end the director and the audio player (end()) and save the game, and the store
// writes its unflushed changes from the one std::atexit handler it registers when it is made.
// Tests start clean through reset() and the caches' remove calls, never by destroying one.
#pragma once

#include <array>   // Required for: the frames' CPU times
#include <vector>  // Required for: the scene stack

#include "engine/core/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/View.h"

namespace engine {

class Renderer;
class Scene;
class TransitionFade;

enum class ResolutionPolicy {
    // The design width fills the screen; the visible design height follows the screen's shape.
    FixedWidth,
};

class Director {
public:
    // The one fixed frame of the engine, 1/60 s: the animation interval until told otherwise,
    // and the step of every headless, scripted or offscreen run.
    static constexpr float kFrameTime = 1.0f / 60;

    static Director& getInstance();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    // --- view ---
    // The view sets the frame size; nullptr until the platform or the game makes one.
    void setView(View* view);
    View* getView() const { return view_.get(); }
    // The drawable size in pixels (a window, a phone screen, an offscreen surface).
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The design area the screen shows: width fixed, height from the screen's aspect ratio.
    Size getWinSize() const { return visibleSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Pixels per design unit.
    float getContentScale() const { return contentScale_; }
    // A point in frame pixels (origin top-left, y down) to design units (origin bottom-left).
    Vec2 convertFrameToDesign(Vec2 pixel) const;

    // --- frame loop ---
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, mainLoop does nothing: no timers, no actions, no drawing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void mainLoop(float dt);
    // Whether mainLoop draws (on by default). A scripted offscreen run that only needs some
    // pictures draws a sample of its frames; the game logic steps the same either way.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }
    // Draws the running scene once with the renderer, outside the frame step (a picture taken
    // after frames that were not drawn).
    void drawScene();
    unsigned getFrameCount() const { return frameCount_; }
    // The longest time the main thread's CPU spent on one of the last `frames` frames (at most
    // kFrameCpuHistory), in milliseconds: what a hitch costs, whatever the frame waited for.
    double getLongestFrameCpuMs(unsigned frames) const;
    static constexpr unsigned kFrameCpuHistory = 240;
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // --- scenes ---
    // The first scene, entered at once.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Keeps the current scene below; it continues when the pushed one pops.
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const;
    size_t getSceneCount() const {
        return stack_.size() + (pending_ && pendingKind_ == Change::Push);
    }
    bool isInTransition() const;
    // A replace, push or pop asked for and not applied yet (it waits for the next frame, or for
    // the fade running now to end).
    bool hasPendingSceneChange() const { return pendingKind_ != Change::None; }

    // Exits and cleans every scene, empties the stack and stops every action, so nodes kept
    // only by their actions go too (end of the game, or between tests).
    void end();
    // end(), then forgets the view and every timer, action, listener, main-thread function and
    // target-bound work (pending texture loads): a clean director for the next test.
    void reset();

    // Applies a scene change asked for this frame now (tests that need it before a frame).
    void applyPendingScene();

private:
    friend class TransitionFade;
    enum class Change { None, Replace, Push, Pop };

    Director();
    ~Director();
    // False (logged) while another change is pending.
    bool canAskForChange(const char* operation) const;
    void startTransition(TransitionFade* transition, Scene* outgoing, bool cleanupOutgoing);
    void finishTransition(TransitionFade* transition);
    static void enter(Scene* scene);
    static void leave(Scene* scene, bool cleanup);

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    Renderer* renderer_ = nullptr;
    RefPtr<View> view_;

    Size frameSize_{1080, 1920};
    Size designSize_{1080, 1920};
    Size visibleSize_{1080, 1920};
    float contentScale_ = 1;
    double animationInterval_ = kFrameTime;
    bool animating_ = true;
    bool drawing_ = true;
    unsigned frameCount_ = 0;
    std::array<float, kFrameCpuHistory> frameCpuMs_{};  // by frame count, round

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> pending_;
    Change pendingKind_ = Change::None;
};

}  // namespace engine
