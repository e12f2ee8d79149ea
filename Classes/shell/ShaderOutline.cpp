/*
 * Feeds the outline's texture size, width and colour into the one program state this effect owns,
 * then gives that state to the sprite; the uniforms are rewritten on each call.
 */
#include "Classes/shell/ShaderOutline.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Veyrun {

ShaderOutline* ShaderOutline::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new ShaderOutline();
    return instance;
}

ShaderOutline::ShaderOutline() : ShaderEffect("ShaderOutline") {
    buildFromFiles("shader/outline.vert", "shader/outline.frag");
}

void ShaderOutline::apply(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // Also taken when there is no program state, so a real sprite can end here too and keeps its
    // drawing.
    if (!sprite || !state_) {
        engine::log("ShaderOutline::apply - error, node is not a sprite");
        return;
    }
    engine::Texture2D* texture = sprite->getTexture();
    engine::Size pixels = texture ? texture->getContentSize() : engine::Size();
    state_->setUniformVec2("u_textureSize", {pixels.width, pixels.height});
    state_->setUniformFloat("u_OutlineWidth", 10.0f);
    state_->setUniformVec4("a_color", {0.9f, 0.2f, 0.2f, 1.0f});
    giveStateTo(sprite);
}

}  // namespace Veyrun
