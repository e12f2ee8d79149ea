// Replaces a node (the camp landscape) by a blurred snapshot of it: the node is drawn at a
// quarter of its size into a 16-bit surface, blurred horizontally into a second one, and shown
// blurred vertically by a sprite, the layer scaled back up by four.
//
// Ownership: the layer retains its programs, states and both surfaces; its two sprites are its
// children. It refers to the target without retaining it: the target must outlive the layer
// (both belong to the same scene).
//
//   auto* blur = UIBlurLayer::create(landscape);
//   scene->addChild(blur, 1);          // above the target
//   blur->setBlurStrength(0.5f);
//   blur->apply();                     // redraws the snapshot now; the target stays hidden
//
// The layer's anchor is its bottom-left corner, so its scale of four grows it from there and its
// sprites cover the target's area again.
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Layer.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace Veyrun {

class UIBlurLayer : public engine::Layer {
public:
    static constexpr float _scale = 4.0f;

    // nullptr (logged) when the target is null or has no size.
    static UIBlurLayer* create(engine::Node* target);
    bool init(engine::Node* target);
    const char* getKind() const override { return "UIBlurLayer"; }

    // The strength "u_blurStrength" gets at the next apply (0: no blur).
    void setBlurStrength(float strength) { blurStrength_ = strength; }
    float getBlurStrength() const { return blurStrength_; }
    // Redraws the blurred snapshot of the target now.
    void apply();

    engine::Sprite* getHorizontalSprite() const { return horizontalSprite_; }
    engine::Sprite* getVerticalSprite() const { return verticalSprite_; }
    engine::RenderTexture* getFirstTarget() const { return firstTarget_.get(); }
    engine::RenderTexture* getSecondTarget() const { return secondTarget_.get(); }
    engine::ProgramState* getHorizontalState() const { return horizontalState_.get(); }
    engine::ProgramState* getVerticalState() const { return verticalState_.get(); }

private:
    engine::RefPtr<engine::GLProgram> horizontalProgram_;
    engine::RefPtr<engine::GLProgram> verticalProgram_;
    engine::RefPtr<engine::ProgramState> horizontalState_;
    engine::RefPtr<engine::ProgramState> verticalState_;
    engine::RefPtr<engine::RenderTexture> firstTarget_;
    engine::RefPtr<engine::RenderTexture> secondTarget_;
    engine::Sprite* horizontalSprite_ = nullptr;  // child
    engine::Sprite* verticalSprite_ = nullptr;    // child
    float blurStrength_ = 0;
    engine::Node* target_ = nullptr;  // not owned
};

}  // namespace Veyrun
