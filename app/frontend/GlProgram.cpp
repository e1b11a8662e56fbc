// GlProgram: compiling and linking, with the driver's log kept on failure.
#include "app/frontend/GlProgram.h"

#include <algorithm>
#include <vector>

namespace Velmora::App {

namespace {

// Program and shader objects have separate GL calls for the same two questions, so the caller
// passes the pair that matches `object`.
template <typename Get, typename GetLog>
std::string InfoLog(GLuint object, Get get, GetLog getLog) {
    GLint length = 0;
    get(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so an object without a log gives an empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

} // namespace

const char* const GlProgram::ColourFragmentSource = R"(in vec4 color;
out vec4 fragment;
void main() {
    fragment = color;
}
)";

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // This only marks the shaders: GL keeps them while they are attached and frees them with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    // A stage that did not compile makes the link fail too; the first error is kept because it
    // names the cause.
    if (linked != GL_TRUE && error_.empty())
        error_ = "shader program does not link: " + InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

void GlProgram::Use() const {
    glUseProgram(error_.empty() ? program_ : 0);
}

GLint GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

GLuint GlProgram::Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the strings in order, and the version line must come before any other code in a
    // shader.
    const char* const sources[] = {ShaderHeader, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE && error_.empty())
        error_ = "shader does not compile: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    // Returned even after a failure, so that the constructor attaches and deletes both stages the
    // same way.
    return shader;
}

} // namespace Velmora::App
