/*
 * Turns a pair of GLSL sources into a GL program, as late as possible. The factories only store
 * text, so a program can be created before a GL context exists. The first use() runs build(),
 * which compiles both shaders, fixes the attribute slots and links; the result, good or bad, is
 * remembered and not tried again. Uniform locations are looked up by name after that and kept in a
 * map.
 */
#include "engine/render/GLProgram.h"

#include <vector>  // Required for: info logs

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/GL.h"

namespace engine {

namespace {

// Returns 0 on failure, after logging the driver's message and deleting the shader, so the caller
// has nothing to release for that stage.
GLuint compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least two zeroed bytes, even for a reported length of 0: data() is then a valid,
        // terminated string if the driver writes nothing.
        std::vector<char> info(static_cast<size_t>(length > 0 ? length : 1) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, info.data());
        log("GLProgram::compile - error, %s shader: %s",
            kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource,
                                        const std::string& fragmentSource) {
    return createObject<GLProgram>(vertexSource, fragmentSource);
}

GLProgram* GLProgram::createWithFiles(const std::string& vertexPath,
                                      const std::string& fragmentPath) {
    auto& files = FileUtils::getInstance();
    std::optional<std::string> vertex = files.readText(vertexPath);
    std::optional<std::string> fragment = files.readText(fragmentPath);
    // When both files are missing, only the vertex path is logged.
    if (!vertex || !fragment) {
        log("GLProgram::createWithFiles - error, cannot read %s",
            (!vertex ? vertexPath : fragmentPath).c_str());
        return nullptr;
    }
    return createWithSources(*vertex, *fragment);
}

// Touches no GL. Empty text in either source fails here, before any compile.
bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    return !vertexSource_.empty() && !fragmentSource_.empty();
}

// A program that was never built has name 0 and makes no GL call here; a built one needs its
// context current.
GLProgram::~GLProgram() {
    if (name_ != 0) {
        glDeleteProgram(name_);
    }
}

// A failure is final: failed_ stops later calls from compiling and logging again each time the
// program is drawn with.
bool GLProgram::use() {
    if (failed_) {
        return false;
    }
    if (name_ == 0 && !build()) {
        failed_ = true;
        return false;
    }
    glUseProgram(name_);
    return true;
}

bool GLProgram::build() {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource_);
    if (vertex == 0 || fragment == 0) {
        // One of the two may have compiled. Deleting name 0 is ignored by GL, so both can be
        // passed unchecked.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    static const char* const kNames[] = {"a_color",     "a_position",    "a_texCoord",
                                         "a_texCoord1", "a_texCoord2",   "a_texCoord3",
                                         "a_normal",    "a_blendWeight", "a_blendIndex"};
    // The position in kNames is the slot number and must match AttributeSlot: a_texCoord is third,
    // so slot 2, kTexCoord. Bindings take effect at the next link, so this loop has to stay before
    // glLinkProgram.
    for (GLuint slot = 0; slot < sizeof kNames / sizeof kNames[0]; ++slot) {
        glBindAttribLocation(program, slot, kNames[slot]);
    }
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; GL frees them when the program itself goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(static_cast<size_t>(length > 0 ? length : 1) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, info.data());
        log("GLProgram::link - error, %s", info.data());
        glDeleteProgram(program);
        return false;
    }
    name_ = program;
    linkRequested_ = true;
    return true;
}

// Before the build the answer is -1 and is not stored, so a later call still finds the real
// location. After it, a -1 for an unknown name is cached like any other result.
int GLProgram::getUniformLocation(const std::string& name) {
    if (name_ == 0) {
        return -1;
    }
    auto found = locations_.find(name);
    if (found != locations_.end()) {
        return found->second;
    }
    int location = glGetUniformLocation(name_, name.c_str());
    locations_[name] = location;
    return location;
}

}  // namespace engine
