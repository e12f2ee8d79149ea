// A scene change that fades the outgoing scene into a colour, then the colour into the incoming
// scene. Ownership: the transition retains both scenes until it ends.
//
//   director.replaceScene(TransitionFade::create(0.5f, UIIntro::createScene(), {51, 43, 62}));
//
// Order of hooks: at the start the outgoing scene gets onExitTransitionDidStart and the incoming
// one onEnter; half-way the incoming scene is shown; at the end the outgoing scene gets onExit
// (and cleanup when replaced, not when pushed) and the incoming one onEnterTransitionDidFinish.
// Touch dispatch is off for the whole fade.
#pragma once

#include "engine/core/Scene.h"

namespace engine {

class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming, Color3B color = {0, 0, 0});
    bool init(float duration, Scene* incoming, Color3B color);
    const char* getKind() const override { return "TransitionFade"; }

    Scene* getIncomingScene() const { return incoming_.get(); }
    Scene* getOutgoingScene() const { return outgoing_.get(); }
    float getDuration() const { return duration_; }
    // How much of the colour covers the screen now (0..255).
    uint8_t getOverlayOpacity() const { return overlayOpacity_; }
    bool isShowingIncoming() const { return showingIncoming_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    friend class Director;
    void finish();

    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    float duration_ = 0;
    double elapsed_ = 0;
    Color3B color_;
    uint8_t overlayOpacity_ = 0;
    bool showingIncoming_ = false;
    bool finished_ = false;
    bool cleanupOutgoing_ = true;
};

}  // namespace engine
