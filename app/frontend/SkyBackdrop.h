// SkyBackdrop: the sky behind the scene, pale at the horizon and deepening upwards, with the
// horizon's colour below it, which is also the colour that distance fog fades the world into, so
// the far track melts into the sky instead of ending at a line. It is a few bands of vertex colours
// between the horizon and the top of the view, worked out from the camera each frame: the part of
// the screen below the horizon is only cleared, which a software renderer does far faster than it
// fills.
#pragma once

#include "app/frontend/CameraView.h"
#include "app/frontend/GlProgram.h"

#include <string>
#include <vector>

namespace Velmora::App {

class SkyBackdrop {
public:
    // Linear colours: the horizon (and the fog) and the sky straight up.
    static constexpr glm::vec3 Horizon{0.62f, 0.78f, 0.93f};
    static constexpr glm::vec3 Zenith{0.16f, 0.38f, 0.78f};

    // Needs a current GL context, which must outlive the backdrop.
    SkyBackdrop();
    ~SkyBackdrop();
    SkyBackdrop(const SkyBackdrop&) = delete;
    SkyBackdrop& operator=(const SkyBackdrop&) = delete;

    const std::string& error() const { return program_.error(); }
    // Clears the viewport's colour and depth and draws the sky as `camera` sees it.
    void Draw(const CameraView& camera);

private:
    struct Vertex {
        Engine::Vector2 position;
        glm::vec4 color;
    };

    // Rows of the strip from the horizon (or the bottom of the view) to its top.
    void BuildStrip(const CameraView& camera);

    GlProgram program_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<Vertex> strip_;
};

} // namespace Velmora::App
