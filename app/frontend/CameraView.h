// CameraView: where the camera of the 3D view looks from and how it projects, which every renderer
// of the view shares for a frame.
#pragma once

#include "engine/core/Math.h"

#include <array>

namespace Velmora::App {

struct CameraView {
    Engine::Matrix4 view{1.0f};
    Engine::Matrix4 projection{1.0f};
    // The camera's world rotation, which sprites face, and its world position.
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vector3 position{0.0f};
    // The pixels of the viewport that one world unit spans seen from one unit away, square on.
    float focalPixels = 0.0f;
    // The planes through the view's left, right, bottom and top edges, their normals unit long and
    // pointing into the view: a point's distance inside is dot(xyz, point) + w.
    std::array<glm::vec4, 4> edges{};
    bool valid = false;
};

} // namespace Velmora::App
