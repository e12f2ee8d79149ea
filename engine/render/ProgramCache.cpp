/*
 * Builds the engine's built-in shader programs and their shared states on demand. Each getter
 * creates its object on the first call, keeps it in a member and hands the same raw pointer to
 * later callers. The three programs share one vertex source and differ in how the fragment source
 * uses the texture.
 */
#include "engine/render/ProgramCache.h"

namespace engine {

ProgramCache& ProgramCache::getInstance() {
    // Made on first use and never destroyed, like every singleton (see Director.h).
    static auto* instance = new ProgramCache();
    return *instance;
}

const char* ProgramCache::defaultVertexSource() {
    return R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
}

const char* ProgramCache::defaultFragmentSource() {
    return R"(precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";
}

const char* ProgramCache::textFragmentSource() {
    // Scaling all four channels keeps the colour premultiplied: a vertex colour of (0.5, 0, 0,
    // 0.5) at coverage 0.5 becomes (0.25, 0, 0, 0.25).
    return R"(precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a;
}
)";
}

const char* ProgramCache::alphaPlaneFragmentSource() {
    // The multiplication by a premultiplies the texel: a red of 0.8 with alpha 0.5 becomes 0.4,
    // before the vertex colour scales it.
    return R"(precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_alphaTexture;
void main() {
    float a = texture2D(u_alphaTexture, v_texCoord).g;
    // The colours are straight (smooth across the picture's edges, where ETC1 keeps them best).
    gl_FragColor = v_color * vec4(texture2D(u_texture, v_texCoord).rgb * a, a);
}
)";
}

GLProgram* ProgramCache::getDefaultProgram() {
    if (!defaultProgram_) {
        defaultProgram_ =
            GLProgram::createWithSources(defaultVertexSource(), defaultFragmentSource());
        defaultProgram_->link();
    }
    return defaultProgram_.get();
}

ProgramState* ProgramCache::getDefaultState() {
    if (!defaultState_) {
        // Goes through getDefaultProgram(), so this state and direct users of the program share
        // one GLProgram.
        defaultState_ = ProgramState::create(getDefaultProgram());
    }
    return defaultState_.get();
}

ProgramState* ProgramCache::getTextState() {
    // The state alone is the guard: its program is made in the same step and has no getter of its
    // own.
    if (!textState_) {
        textProgram_ = GLProgram::createWithSources(defaultVertexSource(), textFragmentSource());
        textProgram_->link();
        textState_ = ProgramState::create(textProgram_.get());
    }
    return textState_.get();
}

ProgramState* ProgramCache::getAlphaPlaneState() {
    if (!alphaPlaneState_) {
        alphaPlaneProgram_ =
            GLProgram::createWithSources(defaultVertexSource(), alphaPlaneFragmentSource());
        alphaPlaneProgram_->link();
        alphaPlaneState_ = ProgramState::create(alphaPlaneProgram_.get());
    }
    return alphaPlaneState_.get();
}

}  // namespace engine
