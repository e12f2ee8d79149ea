// A program with the uniform values it draws with. Every node holding the same state shares its
// values, and nodes with the same state batch together.
//
// Ownership: nodes retain the state they draw with; a state retains its program and the
// textures of its sampler uniforms.
//
//   ProgramState* state = ProgramState::create(program);
//   state->setUniformVec2("u_blurOffset", {1.0f / 270, 0});
//   state->setUniformFloat("u_blurStrength", 0.5f);
//   sprite->setProgramState(state);
//
// Setting a value the program does not have is harmless: it is kept and ignored when drawing.
#pragma once

#include <map>     // Required for: uniform values by name
#include <string>  // Required for: std::string

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

class Texture2D;

class ProgramState : public Ref {
public:
    ProgramState();
    ~ProgramState() override;
    static ProgramState* create(GLProgram* program);
    bool init(GLProgram* program);

    GLProgram* getProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, Vec2 value);
    void setUniformVec4(const std::string& name, const Color4F& value);
    // Binds `texture` to texture unit `unit` (2 and above; unit 0 is the drawn texture, unit 1
    // its alpha plane, sampled as "u_alphaTexture").
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit);

    // Reading back, for the game and tests; false when no such value was set.
    bool getUniformFloat(const std::string& name, float& value) const;
    bool getUniformVec2(const std::string& name, Vec2& value) const;
    bool getUniformVec4(const std::string& name, Color4F& value) const;
    // Counts every change, so a renderer can tell that values moved.
    unsigned getVersion() const { return version_; }

    // --- renderer side: uses the program and uploads every value; false when it cannot link ---
    bool apply();
    // True once applied when the program samples the drawn texture's alpha plane
    // ("u_alphaTexture"): the renderer then binds it (or white, for a texture without one).
    bool samplesAlphaPlane() const { return samplesAlphaPlane_; }

private:
    enum class Kind { Float, Vec2, Vec4, Sampler };
    struct Uniform {
        Kind kind = Kind::Float;
        float v[4] = {0, 0, 0, 0};
        int unit = 0;
        RefPtr<Texture2D> texture;
    };
    void set(const std::string& name, Uniform uniform);

    RefPtr<GLProgram> program_;
    std::map<std::string, Uniform> uniforms_;
    unsigned version_ = 0;
    bool samplesAlphaPlane_ = false;
};

}  // namespace engine
