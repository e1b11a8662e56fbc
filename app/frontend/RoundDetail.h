// RoundDetail: how finely a round shape (a sphere, a cylinder, a capsule) is drawn, picked by how
// large it is on screen, so that a coarser make strays from the true outline by less than about a
// quarter of a pixel where it is used. The software renderer pays on its own thread for every
// vertex and triangle, and most round shapes of a level are far away.
#pragma once

#include "app/frontend/CameraView.h"
#include "engine/core/Math.h"

namespace Velmora::App {

class RoundDetail {
public:
    // From the finest make of a mesh to the coarsest.
    enum class Level { Fine, Middle, Coarse, Coarsest };
    // Screen pixels: the largest radius of the circles of a shape drawn at each coarser level.
    static constexpr float MiddleRadius = 7.0f;
    static constexpr float CoarseRadius = 3.0f;
    static constexpr float CoarsestRadius = 1.8f;

    // The level for a shape of `size` placed by `placed`, seen by `camera`; `roundAxes` are the
    // axes its circles lie across. A shape around the camera is drawn fine.
    static Level Of(const Engine::Matrix4& placed, const Engine::Vector3& size, const glm::bvec3& roundAxes,
                    const CameraView& camera);
};

} // namespace Velmora::App
