// The OpenGL the renderers draw with: OpenGL 3.3 core in the window, WebGL 2 (OpenGL ES 3.0) in the
// browser. The renderers call only what both have, and every shader starts with ShaderHeader, the
// version line (and, for OpenGL ES, the default precision) of the one it runs on.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace Velmora::App {

#ifdef __EMSCRIPTEN__
// High precision in both stages: world positions along a long track lose whole pixels in medium.
inline constexpr const char* ShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* ShaderHeader = "#version 330 core\n";
#endif

} // namespace Velmora::App
