// CameraView: where the camera of the 3D view looks from and how it projects, which every renderer
// of the view shares for a frame.
#pragma once

#include "engine/core/Math.h"

namespace Velmora::App {

struct CameraView {
    Engine::Matrix4 view{1.0f};
    Engine::Matrix4 projection{1.0f};
    // The camera's world rotation, which sprites face, and its world position.
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vector3 position{0.0f};
    // The pixels of the viewport that one world unit spans seen from one unit away, square on.
    float focalPixels = 0.0f;
    bool valid = false;
};

} // namespace Velmora::App
