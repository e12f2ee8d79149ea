// The game's shader effects and blur layer, handed to the engine's sample scene (which cannot
// depend on game code itself). Shared by the desktop shell and the screenshot tests.
#pragma once

#include "Classes/shell/ShaderGrey.h"
#include "Classes/shell/ShaderOutline.h"
#include "Classes/shell/ShaderRedTint.h"
#include "Classes/shell/UIBlurLayer.h"
#include "engine/samples/SampleScene.h"

namespace desktop {

inline engine::SampleScene::Effects sampleEffects() {
    engine::SampleScene::Effects effects;
    effects.grey = [](engine::Node* node) { Veyrun::ShaderGrey::getInstance()->apply(node); };
    effects.outline = [](engine::Node* node) { Veyrun::ShaderOutline::getInstance()->apply(node); };
    effects.redTint = [](engine::Node* node) { Veyrun::ShaderRedTint::getInstance()->apply(node); };
    effects.blur = [](engine::Node* holder, engine::Node* target, float strength) {
        if (auto* blur = Veyrun::UIBlurLayer::create(target)) {
            holder->addChild(blur, 1, "blurLayer");
            blur->setBlurStrength(strength);
            blur->apply();
        }
    };
    return effects;
}

}  // namespace desktop
