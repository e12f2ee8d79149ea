// The engine's sample scene, not part of the game: one of each drawing node, for looking at the
// renderer and for the screenshot tests. Effects that live above the engine (grey, outline, red
// tint, blur) come in as callbacks, so the engine needs no game code.
//
// Ownership: as any scene; the callbacks are copied and run during create() only.
//
//   SampleScene::Effects effects;
//   effects.grey = [](Node* n) { Veyrun::ShaderGrey::getInstance()->apply(n); };
//   director.runWithScene(SampleScene::create(effects));
//
// Named nodes the tests read (positions in design units, screen 1080 wide):
//   "redLayer"   colour layer (200, 40, 40), 300 x 160 at (40, 1700)
//   "clip"       clipping rectangle (40, 860)-(440, 1060) around a green layer that overflows it
//   "ring"       progress ring at 75 %
//   "grey", "outline", "redTint"   circle sprites with those effects, centres at y 600
//   "blur0", "blur50", "blur100"   picture holders blurred at 0, 0.5 and 1
#pragma once

#include <functional>  // Required for: the effect callbacks

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

class SampleScene : public Scene {
public:
    struct Effects {
        std::function<void(Node*)> grey;
        std::function<void(Node*)> outline;
        std::function<void(Node*)> redTint;
        // Adds a blurred copy of `target` to `holder` at strength 0..1.
        std::function<void(Node* holder, Node* target, float strength)> blur;
    };

    static constexpr const char* kAtlas = "sample/sample.plist";

    static SampleScene* create(const Effects& effects);
    static SampleScene* create() { return create(Effects()); }
    bool init(const Effects& effects);
    // A font that exists on this machine: the game's font in the built tree, else a system one.
    static std::string findFont();
    // The picture the blur panels show: stripes and a sprite, 240 x 240, anchored bottom-left.
    static Node* makeBlurPicture();

private:
    void addColourLayers();
    void addSprites();
    void addLabels();
    void addClipping();
    void addRingAndSegments();
    void addEffects(const Effects& effects);
    void addBlurPanels(const Effects& effects);
};

}  // namespace engine
