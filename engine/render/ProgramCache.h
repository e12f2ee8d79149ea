// The engine's built-in programs and the shared state nodes draw with when they have none.
//
// Ownership: the cache retains its programs and states for the life of the process.
//
//   ProgramState* normal = ProgramCache::getInstance().getDefaultState();
//   sprite->setProgramState(normal);        // back to plain drawing after an effect
//   auto* grey = GLProgram::createWithSources(ProgramCache::defaultVertexSource(), greyFrag);
//
// "the default textured shader": position-texture-colour with no model-view-projection matrix,
// since the renderer hands it clip-space positions. Its varyings, for fragment programs written
// against it: v_color (premultiplied vertex colour) and v_texCoord; its sampler: u_texture.
// A fragment program that also declares "u_alphaTexture" gets the drawn texture's alpha plane
// there (an ETC1 picture's alpha, its colours straight), or white for a texture without one:
//   float a = texture2D(u_alphaTexture, v_texCoord).g;   vec4 c = texture2D(u_texture, uv);
//   premultiplied = vec4(c.rgb * a, c.a * a);            // right for both kinds of texture
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"

namespace engine {

class ProgramCache {
public:
    static ProgramCache& getInstance();

    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();
    // Glyph pages hold coverage alone (A8): the texel's alpha scales the vertex colour.
    static const char* textFragmentSource();
    // The default program for a texture with an alpha plane.
    static const char* alphaPlaneFragmentSource();

    GLProgram* getDefaultProgram();
    // The one state every node without an effect shares.
    ProgramState* getDefaultState();
    // The state labels without an effect draw with (their glyph pages are A8).
    ProgramState* getTextState();
    // What the renderer draws a texture with an alpha plane with in place of the default state.
    ProgramState* getAlphaPlaneState();

private:
    ProgramCache() = default;
    RefPtr<GLProgram> defaultProgram_;
    RefPtr<ProgramState> defaultState_;
    RefPtr<GLProgram> textProgram_;
    RefPtr<ProgramState> textState_;
    RefPtr<GLProgram> alphaPlaneProgram_;
    RefPtr<ProgramState> alphaPlaneState_;
};

}  // namespace engine
