/*
 * Compiles a vertex and a fragment shader, links them into one program and owns that program until
 * destruction. Build has to succeed before Uniform or Use means anything, and a failure comes back
 * as false with the driver's log in error.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

namespace eng {

namespace {
// Returns a shader the caller must delete, or 0 with error filled and nothing left to free.
GLuint Compile(GLenum type, const char* source, const char* name, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = fmt::format("the {} shader of '{}' does not compile: {}", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                            name, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool GlProgram::Build(const char* name, const char* vs, const char* fs, std::string& error) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, name, error);
    if (!v) return false;
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, name, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, v);
    glAttachShader(m_program, f);
    glLinkProgram(m_program);
    // Still attached, the shaders are only marked for deletion here; GL frees them together with
    // the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(m_program, sizeof log, nullptr, log);
        error = fmt::format("the shader '{}' does not link: {}", name, log);
        glDeleteProgram(m_program);
        // Cleared so that the destructor does not delete the same name again.
        m_program = 0;
        return false;
    }
    return true;
}

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

void GlProgram::Use() const { glUseProgram(m_program); }

}  // namespace eng
