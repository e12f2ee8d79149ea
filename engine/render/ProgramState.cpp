/*
 * Stores uniform values by name and uploads them when the state is applied. The typed setters pack
 * their value into a tagged Uniform and pass it to set(), which also counts the change; they make
 * no GL calls. apply() makes the program current first, because glUniform calls act on the current
 * program, and then walks the map.
 */
#include "engine/render/ProgramState.h"

#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"

namespace engine {

ProgramState::ProgramState() = default;

// Here, where Texture2D is complete: the sampler uniforms release their textures.
ProgramState::~ProgramState() = default;

ProgramState* ProgramState::create(GLProgram* program) {
    return createObject<ProgramState>(program);
}

bool ProgramState::init(GLProgram* program) {
    program_ = program;
    return program != nullptr;
}

void ProgramState::set(const std::string& name, Uniform uniform) {
    // Replaces the whole entry, its kind included: a name set as a float and then as a vec2 is
    // afterwards readable only through getUniformVec2(). The version rises even when the value is
    // the same.
    uniforms_[name] = std::move(uniform);
    ++version_;
}

void ProgramState::setUniformFloat(const std::string& name, float value) {
    Uniform u;
    u.kind = Kind::Float;
    u.v[0] = value;
    set(name, u);
}

void ProgramState::setUniformVec2(const std::string& name, Vec2 value) {
    Uniform u;
    u.kind = Kind::Vec2;
    u.v[0] = value.x;
    u.v[1] = value.y;
    set(name, u);
}

void ProgramState::setUniformVec4(const std::string& name, const Color4F& value) {
    Uniform u;
    u.kind = Kind::Vec4;
    u.v[0] = value.r;
    u.v[1] = value.g;
    u.v[2] = value.b;
    u.v[3] = value.a;
    set(name, u);
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    Uniform u;
    u.kind = Kind::Sampler;
    // Units 0 and 1 are taken by the samplers apply() sets itself, so lower numbers are raised: 0
    // becomes 2, 5 stays 5. Samplers used together need different units, or the one later in name
    // order replaces the other's binding.
    u.unit = unit < 2 ? 2 : unit;
    u.texture = texture;
    set(name, u);
}

bool ProgramState::getUniformFloat(const std::string& name, float& value) const {
    auto found = uniforms_.find(name);
    // The kind must match too; on false the caller's variable is left untouched.
    if (found == uniforms_.end() || found->second.kind != Kind::Float) {
        return false;
    }
    value = found->second.v[0];
    return true;
}

bool ProgramState::getUniformVec2(const std::string& name, Vec2& value) const {
    auto found = uniforms_.find(name);
    if (found == uniforms_.end() || found->second.kind != Kind::Vec2) {
        return false;
    }
    value = {found->second.v[0], found->second.v[1]};
    return true;
}

bool ProgramState::getUniformVec4(const std::string& name, Color4F& value) const {
    auto found = uniforms_.find(name);
    if (found == uniforms_.end() || found->second.kind != Kind::Vec4) {
        return false;
    }
    const float* v = found->second.v;
    value = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ProgramState::apply() {
    // On failure nothing is uploaded and samplesAlphaPlane_ keeps its earlier value.
    if (!program_ || !program_->use()) {
        return false;
    }
    int sampler = program_->getUniformLocation("u_texture");
    // Location 0 is valid; GL reports -1 for a uniform the program does not use.
    if (sampler >= 0) {
        glUniform1i(sampler, 0);
    }
    const int alphaSampler = program_->getUniformLocation("u_alphaTexture");
    samplesAlphaPlane_ = alphaSampler >= 0;
    if (samplesAlphaPlane_) {
        glUniform1i(alphaSampler, 1);
    }
    // Runs after the built-in samplers, so a stored value named "u_texture" overrides the unit set
    // above.
    for (auto& [name, u] : uniforms_) {
        int location = program_->getUniformLocation(name);
        if (location < 0) {
            continue;
        }
        switch (u.kind) {
            case Kind::Float:
                glUniform1f(location, u.v[0]);
                break;
            case Kind::Vec2:
                glUniform2f(location, u.v[0], u.v[1]);
                break;
            case Kind::Vec4:
                glUniform4f(location, u.v[0], u.v[1], u.v[2], u.v[3]);
                break;
            case Kind::Sampler:
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
                glBindTexture(GL_TEXTURE_2D, u.texture ? u.texture->bind() : 0);
                // Back to unit 0, so that later texture binds do not land on this sampler's unit.
                glActiveTexture(GL_TEXTURE0);
                glUniform1i(location, u.unit);
                break;
        }
    }
    return true;
}

}  // namespace engine
