// A shader program from GLSL ES 1.00 sources, compiled and linked when first drawn with.
//
// Ownership: program states retain their program; the program owns its GL object.
//
//   GLProgram* program = GLProgram::createWithFiles("shader/blur.vert", "shader/blur.frag");
//   program->link();                         // binds the standard attribute slots first
//   auto* state = ProgramState::create(program);
//
// Standard attribute slots, bound before every link:
//   a_color 0, a_position 1, a_texCoord 2, a_texCoord1..3 3..5, a_normal 6, a_blendWeight 7,
//   a_blendIndex 8.
// The renderer feeds a_position (clip-space x, y: there is no projection matrix), a_texCoord and
// a_color (premultiplied), and binds the texture being drawn to the sampler "u_texture".
#pragma once

#include <map>     // Required for: uniform locations
#include <string>  // Required for: std::string

#include "engine/core/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    enum AttributeSlot : unsigned {
        kColor = 0,
        kPosition = 1,
        kTexCoord = 2,
        kTexCoord1 = 3,
        kTexCoord2 = 4,
        kTexCoord3 = 5,
        kNormal = 6,
        kBlendWeight = 7,
        kBlendIndex = 8,
    };

    GLProgram() = default;
    static GLProgram* createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource);
    // Reads both files through FileUtils; nullptr (logged) when one is missing.
    static GLProgram* createWithFiles(const std::string& vertexPath,
                                      const std::string& fragmentPath);
    bool init(const std::string& vertexSource, const std::string& fragmentSource);

    // Asks for the link; it happens at the first use with a GL context (never in headless runs).
    void link() { linkRequested_ = true; }
    // Kept for callers that follow the usual sequence; uniforms live in program states.
    void updateUniforms() {}

    // --- renderer side (GL context current) ---
    // Compiles and links on first call; false (logged once) when either fails.
    bool use();
    // -1 when the program has no such active uniform.
    int getUniformLocation(const std::string& name);
    bool isLinked() const { return name_ != 0 && !failed_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

protected:
    ~GLProgram() override;

private:
    bool build();

    std::string vertexSource_;
    std::string fragmentSource_;
    bool linkRequested_ = false;
    bool failed_ = false;
    unsigned name_ = 0;
    std::map<std::string, int> locations_;
};

}  // namespace engine
