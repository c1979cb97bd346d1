/*
 * Builds a GL program from two sources and owns its handle. The constructor compiles both stages
 * behind a shared version header, links them and keeps the id only if every step succeeds;
 * otherwise id_ stays 0, which IsValid, Use and Uniform treat as invalid. Moves hand the id over
 * and the destructor deletes it, so a GL context must be current whenever a valid program is built
 * or destroyed.
 */
#include "platform/render/ShaderProgram.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"

namespace engine {
namespace {

// GL counts the terminating null in the length. The buffer holds at least one character, and
// returning through c_str cuts the text at the first null.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

// The shader sources begin after the version line, which is all that differs between OpenGL
// 3.3 core and WebGL 2.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kVersionHeader = "#version 330 core\n";
#endif

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const char* const pieces[] = {kVersionHeader, source};
    glShaderSource(shader, 2, pieces, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Renderer: the " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader of \"" + std::string(name) + "\" does not compile; it is left out: " +
                   InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either is checked, so errors in both reach the log at once.
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        const GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            id_ = program;
        } else {
            Log::Error("Renderer: the shader \"" + std::string(name) + "\" does not link; it is left out: " +
                       InfoLog(program, true));
            glDeleteProgram(program);
        }
    }
    // A shader attached to a live program is only marked for deletion and goes with the program,
    // so this suits success and failure alike.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this check a self-move would delete the program and keep its dead id.
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool ShaderProgram::Use() const {
    if (!id_) return false;
    glUseProgram(id_);
    return true;
}

int ShaderProgram::Uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

}  // namespace engine
