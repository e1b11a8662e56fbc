// SceneRenderer: draws the shapes of the scene in flat colours under one directional light, from the
// camera with a perspective projection, over the sky and fading into the horizon's colour with
// distance. Poses come from the pose history, so physics motion is drawn between steps. Shapes are
// gathered into one batch a mesh: opaque ones first, then the blob shadows on the ground, then the
// other translucent ones over them. What lies outside the view or past the fog is not drawn, nor
// are the far sides of opaque solids; round shapes only a few pixels across are drawn in fewer
// facets.
#pragma once

#include "app/frontend/CameraView.h"
#include "app/frontend/GlProgram.h"
#include "app/frontend/PrimitiveMeshes.h"
#include "app/frontend/RoundDetail.h"
#include "app/frontend/SkyBackdrop.h"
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

class SceneRenderer {
public:
    // Vertical field of view in degrees and the clip range, in world units; there is no camera
    // component to set them, so these suit the game's follow distance.
    static constexpr float FieldOfView = 60.0f;
    static constexpr float NearPlane = 0.3f;
    static constexpr float FarPlane = 1000.0f;
    // Distances from the camera where the fog begins and where it hides everything; shapes wholly
    // beyond the end are not drawn.
    static constexpr float FogStart = 60.0f;
    static constexpr float FogEnd = 190.0f;

    SceneRenderer();

    // Empty when every shader compiled.
    const std::string& error() const;
    // The view of the contents' camera into a viewport of `viewportPixels`; invalid when there is none.
    static CameraView ViewOf(const SceneContents& contents, const PoseHistory& poses,
                             Engine::Vector2 viewportPixels);
    // Finds the shapes in view and their copies of the meshes, without any GL call, so that it may
    // run while the renderer still fills the frame before.
    void Gather(const SceneContents& contents, const PoseHistory& poses, const CameraView& camera);
    // Clears the viewport to the sky and draws what the last Gather found, from the camera given to
    // it; needs a current GL context.
    void Draw(const CameraView& camera);

private:
    // What the shader reads of one copy of a mesh: its model matrix, the matrix for its normals
    // and its colour.
    struct Instance {
        Engine::Matrix4 model;
        glm::mat3 normals;
        glm::vec4 color;
    };
    using Batches = std::array<std::vector<Instance>, PrimitiveMeshes::MeshCount>;
    using Mesh = PrimitiveMeshes::Mesh;
    // What a shape is drawn among. Opaque copies that a mirroring matrix turns inside out are kept
    // apart, as their faces towards the camera wind the other way round.
    enum class Layer { Opaque, Shadow, Translucent };

    void AddShape(const Engine::Shape& shape, const Engine::Matrix4& objectMatrix, const CameraView& camera);
    void AddBox(Layer layer, const Engine::Matrix4& placed, const Engine::Vector3& size,
                const glm::vec4& color, const CameraView& camera);
    void AddCapsule(Layer layer, const Engine::Matrix4& placed, const Engine::Vector3& size,
                    const glm::vec4& color, RoundDetail::Level level);
    // Where an object's ground shape is drawn: flat at y = 0 under it, and its colour, fainter the
    // higher the object stands.
    static Engine::Matrix4 OnGround(const Engine::Matrix4& objectMatrix, glm::vec4& color);
    // Whether a shape of this placement and size can be seen at all.
    static bool InSight(const Engine::Matrix4& placed, const Engine::Vector3& size, const CameraView& camera);
    void AddMesh(Layer layer, Mesh mesh, const Engine::Matrix4& model, const glm::vec4& color);
    // Every pass's instances into one list, in the order the passes draw them.
    void Queue();
    // Uploads every pass's instances and draws them, the translucent ones without writing depth.
    void DrawBatches();
    // Draws the batches of one pass from instance `first` on; returns the instance after them.
    std::size_t DrawPass(const Batches& batches, std::size_t first, bool cullAway, GLenum frontFace);

    GlProgram program_;
    PrimitiveMeshes meshes_;
    SkyBackdrop sky_;
    GLint viewProjectionUniform_;
    GLint lightUniform_;
    GLint eyeUniform_;
    GLint fogColorUniform_;
    GLint fogRangeUniform_;
    Batches opaque_;
    Batches mirrored_;
    Batches shadows_;
    Batches translucent_;
    std::vector<Instance> uploaded_;
};

} // namespace Velmora::App
