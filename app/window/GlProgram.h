// GlProgram: one linked OpenGL shader program, made from vertex and fragment source. The renderers
// of the window each own one; a program that does not compile keeps the driver's log for its owner
// to report, and drawing with it draws nothing.
#pragma once

#include <GL/gl.h>
#include <string>

namespace Velmora::App {

class GlProgram {
public:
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
