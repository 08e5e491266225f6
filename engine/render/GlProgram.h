#pragma once
#include <string>

namespace eng {

/// One linked GLSL program. Compile errors come back as text (with the shader's name) rather
/// than a crash, so a driver that rejects a shader is reported like a missing context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    [[nodiscard]] bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    unsigned Id() const { return m_program; }
    /// Uniform location (-1 when the compiler dropped it). Look up once, at build time.
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned m_program = 0;
};

}  // namespace eng
