// GlProgram: one linked shader program, made from vertex and fragment source written without a
// version line: the program puts the one of the OpenGL it runs on (ShaderHeader) first. The renderers
// each own one; a program that does not compile keeps the driver's log for its owner to report, and
// drawing with it draws nothing.
#pragma once

#include "app/frontend/Gl.h"

#include <string>

namespace Velmora::App {

class GlProgram {
public:
    // The fragment stage of programs whose vertex stage works out each corner's `color` in full.
    static const char* const ColourFragmentSource;

    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // The location of uniform `name`; -1 when the program has none of that name.
    GLint Uniform(const char* name) const;
    // Empty when both stages compiled and the program linked.
    const std::string& error() const { return error_; }

private:
    GLuint Compile(GLenum stage, const char* source);

    GLuint program_ = 0;
    std::string error_;
};

} // namespace Velmora::App
