// SceneRenderer: draws the shapes of the scene in flat colours under one directional light, from the
// camera with a perspective projection. Poses come from the pose history, so physics motion is
// drawn between steps. Shapes are gathered into one batch a mesh, opaque ones first and translucent
// ones over them.
#pragma once

#include "app/frontend/GlProgram.h"
#include "app/frontend/PrimitiveMeshes.h"
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Shape;
} // namespace Engine

namespace Velmora::App {

class PoseHistory;
class SceneContents;

// Where the camera looks from and how it projects, for every renderer of the 3D view.
struct CameraView {
    Engine::Matrix4 view{1.0f};
    Engine::Matrix4 projection{1.0f};
    // The camera's world rotation, which sprites face.
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool valid = false;
};

class SceneRenderer {
public:
    // Vertical field of view in degrees and the clip range, in world units; there is no camera
    // component to set them, so these suit the game's follow distance.
    static constexpr float FieldOfView = 60.0f;
    static constexpr float NearPlane = 0.3f;
    static constexpr float FarPlane = 1000.0f;

    SceneRenderer();

    const std::string& error() const { return program_.error(); }
    // The view of the contents' camera; invalid when there is none.
    static CameraView ViewOf(const SceneContents& contents, const PoseHistory& poses, float aspect);
    // Clears the viewport to the sky and draws every shape; needs a current GL context.
    void Draw(const SceneContents& contents, const PoseHistory& poses, const CameraView& camera);

private:
    // What the shader reads of one copy of a mesh: its model matrix, the matrix for its normals
    // and its colour.
    struct Instance {
        Engine::Matrix4 model;
        glm::mat3 normals;
        glm::vec4 color;
    };
    using Batches = std::array<std::vector<Instance>, PrimitiveMeshes::MeshCount>;

    void Gather(const SceneContents& contents, const PoseHistory& poses);
    void AddShape(const Engine::Shape& shape, const Engine::Matrix4& objectMatrix);
    static void AddMesh(Batches& batches, PrimitiveMeshes::Mesh mesh, const Engine::Matrix4& model,
                        const glm::vec4& color);
    // Uploads both passes' instances and draws them, the translucent ones without writing depth.
    void DrawBatches();

    GlProgram program_;
    PrimitiveMeshes meshes_;
    GLint viewProjectionUniform_;
    GLint lightUniform_;
    Batches opaque_;
    Batches translucent_;
    std::vector<Instance> uploaded_;
};

} // namespace Velmora::App
