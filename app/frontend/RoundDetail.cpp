// RoundDetail: the largest circle's radius over its distance, against the focal length in pixels.
#include "app/frontend/RoundDetail.h"

#include <algorithm>
#include <cmath>

namespace Velmora::App {

RoundDetail::Level RoundDetail::Of(const Engine::Matrix4& placed, const Engine::Vector3& size,
                                   const glm::bvec3& roundAxes, const CameraView& camera) {
    float radius = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        if (roundAxes[axis])
            radius =
                std::max(radius, 0.5f * std::abs(size[axis]) * glm::length(Engine::Vector3(placed[axis])));
    // From the nearest point of the shape's sphere, where it looks largest.
    const float distance = glm::distance(Engine::Vector3(placed[3]), camera.position) - radius;
    if (distance <= 0.0f)
        return Level::Fine;
    const float pixels = radius * camera.focalPixels;
    return pixels < CoarsestRadius * distance ? Level::Coarsest
           : pixels < CoarseRadius * distance ? Level::Coarse
           : pixels < MiddleRadius * distance ? Level::Middle
                                              : Level::Fine;
}

} // namespace Velmora::App
