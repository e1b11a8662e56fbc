// Round shapes far away are drawn in fewer facets, and those near at full detail: the level must
// follow the size on screen of the shape's circles alone, whatever its length along its axis or the
// scale its placement gives it.
#include "app/frontend/RoundDetail.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using Velmora::App::RoundDetail;
using Level = RoundDetail::Level;
using Engine::Matrix4;
using Engine::Vector3;

TEST(RoundDetail, FollowsTheRadiusOnScreenOfTheShapesCircles) {
    Velmora::App::CameraView camera;
    // A radius of 0.5 seen from 10 units beyond its near side spans 5 pixels.
    camera.focalPixels = 100.0f;
    camera.valid = true;
    const glm::bvec3 sphere(true), upright(true, false, true);
    const struct {
        const char* name;
        Vector3 at;
        float scale;
        Vector3 size;
        glm::bvec3 roundAxes;
        Level level;
    } cases[] = {
        {"near", {0.0f, 0.0f, 5.5f}, 1.0f, Vector3(1.0f), sphere, Level::Fine},
        {"a few pixels across", {0.0f, 0.0f, 10.5f}, 1.0f, Vector3(1.0f), sphere, Level::Middle},
        {"far", {0.0f, 0.0f, 20.5f}, 1.0f, Vector3(1.0f), sphere, Level::Coarse},
        {"under two pixels across", {0.0f, 0.0f, 40.5f}, 1.0f, Vector3(1.0f), sphere, Level::Coarsest},
        {"far but scaled up", {0.0f, 0.0f, 20.5f}, 4.0f, Vector3(1.0f), sphere, Level::Fine},
        {"far, thin and long along its axis",
         {0.0f, 0.0f, 20.5f},
         1.0f,
         {1.0f, 30.0f, 1.0f},
         upright,
         Level::Coarse},
        {"around the camera", {0.0f, 0.0f, 0.2f}, 1.0f, Vector3(1.0f), sphere, Level::Fine},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.name);
        const Matrix4 placed = glm::scale(glm::translate(Matrix4(1.0f), shape.at), Vector3(shape.scale));
        EXPECT_EQ(RoundDetail::Of(placed, shape.size, shape.roundAxes, camera), shape.level);
    }
}

} // namespace
