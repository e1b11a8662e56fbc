// SceneRenderer: one shader for every shape, opaque shapes first, then ground shadows, then the
// other translucent ones.
#include "app/frontend/SceneRenderer.h"

#include "app/frontend/PoseHistory.h"
#include "app/frontend/RoundDetail.h"
#include "app/frontend/SceneContents.h"
#include "engine/core/Shape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Velmora::App {

namespace {

using Engine::Matrix4;
using Engine::Vector3;

// Colours are linear; the screen expects sRGB, so the shader encodes them. Lighting and fog are
// worked out a vertex rather than a pixel: the shapes are flat-coloured and small enough (the track
// comes in tiles) that it looks the same, and a software renderer fills a phone-sized screen several
// times faster with a fragment shader that only passes the colour on.
const char* const VertexSource = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in mat3 normals;
layout(location = 9) in vec4 instanceColor;
uniform mat4 viewProjection;
uniform vec3 towardsLight;
uniform vec3 eye;
uniform vec3 fogColor;
uniform vec2 fogRange;
out vec4 color;
void main() {
    vec4 world = model * vec4(position, 1.0);
    float diffuse = max(dot(normalize(normals * normal), towardsLight), 0.0);
    float fog = smoothstep(fogRange.x, fogRange.y, distance(world.xyz, eye));
    vec3 lit = mix(instanceColor.rgb * (0.45 + 0.65 * diffuse), fogColor, fog);
    color = vec4(pow(clamp(lit, 0.0, 1.0), vec3(1.0 / 2.2)), instanceColor.a);
    gl_Position = viewProjection * world;
}
)";

// The sun: high, a little to the right and behind the runner, so the faces the camera sees are lit.
const Vector3 TowardsLight = glm::normalize(Vector3(0.35f, 1.0f, -0.45f));
// Shadows are drawn just above the ground, under the height of anything lying on it (mud, lines).
constexpr float ShadowHeight = 0.05f;
// How high an object may stand before its shadow is gone.
constexpr float ShadowFadeHeight = 6.0f;
// World units; a longer box is drawn in pieces.
constexpr float LongestBoxPiece = 20.0f;
using Level = RoundDetail::Level;
using Mesh = PrimitiveGeometry::Mesh;

// The mesh of a round shape's kind at `level`, from the makes of it at each level.
Mesh RoundMesh(Level level, std::array<Mesh, 4> makes) {
    return makes[static_cast<std::size_t>(level)];
}

Matrix4 Scaled(const Matrix4& matrix, const Vector3& scale) {
    return glm::scale(matrix, glm::max(glm::abs(scale), Vector3(1e-4f)));
}

} // namespace

SceneRenderer::SceneRenderer()
    : program_(VertexSource, GlProgram::ColourFragmentSource),
      viewProjectionUniform_(program_.Uniform("viewProjection")),
      lightUniform_(program_.Uniform("towardsLight")), eyeUniform_(program_.Uniform("eye")),
      fogColorUniform_(program_.Uniform("fogColor")), fogRangeUniform_(program_.Uniform("fogRange")) {
    // A mat4 and a mat3 take a location a column.
    meshes_.SetInstanceLayout({4, 4, 4, 4, 3, 3, 3, 4});
    static_assert(sizeof(Instance) == 29 * sizeof(float));
}

CameraView SceneRenderer::ViewOf(const SceneContents& contents, const PoseHistory& poses,
                                 Engine::Vector2 viewportPixels) {
    CameraView camera;
    if (contents.camera() == nullptr)
        return camera;
    const Matrix4 world = poses.DrawMatrix(*contents.camera());
    // The camera's own scale must not distort the view, so only its position and turn are kept.
    Matrix4 rigid(1.0f);
    for (int axis = 0; axis < 3; ++axis)
        rigid[axis] = glm::vec4(glm::normalize(Vector3(world[axis])), 0.0f);
    rigid[3] = world[3];
    camera.view = glm::inverse(rigid);
    // The world is left-handed with z forward, as is the view it gives.
    const float aspect = viewportPixels.x / std::max(viewportPixels.y, 1.0f);
    camera.projection = glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearPlane, FarPlane);
    camera.focalPixels = 0.5f * viewportPixels.y / std::tan(glm::radians(FieldOfView) * 0.5f);
    camera.rotation = glm::quat_cast(glm::mat3(rigid));
    camera.position = Vector3(rigid[3]);
    // A point is in view where -w <= x <= w and -w <= y <= w in clip space.
    const Matrix4 toClip = glm::transpose(camera.projection * camera.view);
    for (int side = 0; side < 4; ++side) {
        const glm::vec4 edge = toClip[3] + (side % 2 == 0 ? 1.0f : -1.0f) * toClip[side / 2];
        camera.edges[static_cast<std::size_t>(side)] = edge / glm::length(Vector3(edge));
    }
    camera.valid = true;
    return camera;
}

const std::string& SceneRenderer::error() const {
    return program_.error().empty() ? sky_.error() : program_.error();
}

void SceneRenderer::Gather(const SceneContents& contents, const PoseHistory& poses,
                           const CameraView& camera) {
    for (Batches* batches : {&opaque_, &mirrored_, &shadows_, &translucent_})
        for (std::vector<Instance>& batch : *batches)
            batch.clear();
    uploaded_.clear();
    if (!camera.valid)
        return;
    for (const Engine::Shape* shape : contents.shapes())
        AddShape(*shape, poses.DrawMatrix(shape->gameObject()), camera);
    Queue();
}

void SceneRenderer::Draw(const CameraView& camera) {
    sky_.Draw(camera);
    if (!camera.valid)
        return;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    program_.Use();
    const Matrix4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lightUniform_, 1, glm::value_ptr(TowardsLight));
    glUniform3fv(eyeUniform_, 1, glm::value_ptr(camera.position));
    glUniform3fv(fogColorUniform_, 1, glm::value_ptr(SkyBackdrop::Horizon));
    glUniform2f(fogRangeUniform_, FogStart, FogEnd);
    DrawBatches();
}

void SceneRenderer::AddShape(const Engine::Shape& shape, const Matrix4& objectMatrix,
                             const CameraView& camera) {
    const glm::vec4 tint = shape.tint();
    glm::vec4 color = glm::clamp(shape.color(), glm::vec4(0.0f), glm::vec4(1.0f));
    color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(tint), glm::clamp(tint.w, 0.0f, 1.0f)), color.w);
    const Matrix4 placed =
        glm::translate(shape.onGround() ? OnGround(objectMatrix, color) : objectMatrix, shape.center());
    const Vector3 size = shape.size();
    if (color.w <= 0.0f || !InSight(placed, size, camera))
        return;
    const Layer layer = shape.onGround()  ? Layer::Shadow
                        : color.w >= 1.0f ? Layer::Opaque
                                          : Layer::Translucent;
    switch (shape.primitive()) {
    case Engine::Primitive::Box:
        AddBox(layer, placed, size, color, camera);
        break;
    case Engine::Primitive::Sphere:
        AddMesh(layer,
                RoundMesh(RoundDetail::Of(placed, size, glm::bvec3(true), camera),
                          {Mesh::Sphere, Mesh::MiddleSphere, Mesh::CoarseSphere, Mesh::CoarsestSphere}),
                Scaled(placed, size), color);
        break;
    case Engine::Primitive::Cylinder:
        // Its fine make has no rings to spare, so a middle one is drawn fine.
        AddMesh(layer,
                RoundMesh(RoundDetail::Of(placed, size, glm::bvec3(true, false, true), camera),
                          {Mesh::Cylinder, Mesh::Cylinder, Mesh::CoarseCylinder, Mesh::CoarsestCylinder}),
                Scaled(placed, size), color);
        break;
    case Engine::Primitive::Plane:
        AddMesh(layer, Mesh::Plane, Scaled(placed, size), color);
        break;
    case Engine::Primitive::Capsule:
        AddCapsule(layer, placed, size, color,
                   RoundDetail::Of(placed, size, glm::bvec3(true, false, true), camera));
        break;
    }
}

// A body with two round ends, so a tall capsule keeps round ends rather than stretched ones. The
// ends' rims meet the body's: a middle dome has as many segments as the fine tube.
void SceneRenderer::AddCapsule(Layer layer, const Matrix4& placed, const Vector3& size,
                               const glm::vec4& color, RoundDetail::Level level) {
    const float diameter = std::max(std::abs(size.x), std::abs(size.z));
    const float body = std::max(0.0f, std::abs(size.y) - diameter);
    const Vector3 endSize(size.x, std::min(diameter, std::abs(size.y)), size.z);
    if (body > 0.0f)
        AddMesh(layer, RoundMesh(level, {Mesh::Tube, Mesh::Tube, Mesh::CoarseTube, Mesh::CoarsestTube}),
                Scaled(placed, Vector3(size.x, body, size.z)), color);
    // The lower end is the dome turned upside down.
    for (const float end : {-0.5f, 0.5f})
        AddMesh(layer, RoundMesh(level, {Mesh::Dome, Mesh::MiddleDome, Mesh::CoarseDome, Mesh::CoarsestDome}),
                Scaled(glm::translate(placed, Vector3(0.0f, end * body, 0.0f)), endSize) *
                    glm::scale(Matrix4(1.0f), Vector3(1.0f, end * 2.0f, 1.0f)),
                color);
}

// Fog and light are worked out at the corners, so a long box (a track in one piece) is drawn as
// pieces short enough for the fog to fall across it, and the pieces out of sight are left out.
void SceneRenderer::AddBox(Layer layer, const Matrix4& placed, const Vector3& size, const glm::vec4& color,
                           const CameraView& camera) {
    const Vector3 extent =
        glm::abs(size) * Vector3(glm::length(Vector3(placed[0])), glm::length(Vector3(placed[1])),
                                 glm::length(Vector3(placed[2])));
    const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
    const int pieces = std::max(1, static_cast<int>(std::ceil(extent[axis] / LongestBoxPiece)));
    Vector3 pieceSize = size;
    pieceSize[axis] /= static_cast<float>(pieces);
    for (int piece = 0; piece < pieces; ++piece) {
        Vector3 offset(0.0f);
        offset[axis] = (static_cast<float>(piece) + 0.5f) * pieceSize[axis] - 0.5f * size[axis];
        const Matrix4 at = glm::translate(placed, offset);
        if (pieces == 1 || InSight(at, pieceSize, camera))
            AddMesh(layer, Mesh::Box, Scaled(at, pieceSize), color);
    }
}

Matrix4 SceneRenderer::OnGround(const Matrix4& objectMatrix, glm::vec4& color) {
    const float height = std::max(0.0f, objectMatrix[3].y);
    const float strength = std::clamp(1.0f - height / ShadowFadeHeight, 0.0f, 1.0f);
    color.w *= strength;
    // Upright and unturned, as wide as the object's own scale along the ground, and smaller the
    // higher the object stands.
    const Vector3 scale(glm::length(Vector3(objectMatrix[0])), 1.0f, glm::length(Vector3(objectMatrix[2])));
    Matrix4 ground =
        glm::translate(Matrix4(1.0f), Vector3(objectMatrix[3].x, ShadowHeight, objectMatrix[3].z));
    return glm::scale(ground, scale * (0.6f + 0.4f * strength));
}

bool SceneRenderer::InSight(const Matrix4& placed, const Vector3& size, const CameraView& camera) {
    const Vector3 centre(placed[3]);
    const Vector3 extent =
        glm::abs(size) * Vector3(glm::length(Vector3(placed[0])), glm::length(Vector3(placed[1])),
                                 glm::length(Vector3(placed[2])));
    const float radius = 0.5f * glm::length(extent);
    const Vector3 offset = centre - camera.position;
    if (glm::length(offset) - radius > FogEnd)
        return false;
    for (const glm::vec4& edge : camera.edges)
        if (glm::dot(Vector3(edge), centre) + edge.w < -radius)
            return false;
    return glm::dot(offset, camera.rotation * Engine::Math::Forward) > -radius;
}

void SceneRenderer::AddMesh(Layer layer, Mesh mesh, const Matrix4& model, const glm::vec4& color) {
    const glm::mat3 linear(model);
    Batches& batches = layer == Layer::Shadow            ? shadows_
                       : layer == Layer::Translucent     ? translucent_
                       : glm::determinant(linear) < 0.0f ? mirrored_
                                                         : opaque_;
    batches[static_cast<std::size_t>(mesh)].push_back({model, glm::transpose(glm::inverse(linear)), color});
}

void SceneRenderer::Queue() {
    for (const Batches* batches : {&opaque_, &mirrored_, &shadows_, &translucent_})
        for (const std::vector<Instance>& batch : *batches)
            uploaded_.insert(uploaded_.end(), batch.begin(), batch.end());
}

void SceneRenderer::DrawBatches() {
    meshes_.UploadInstances(reinterpret_cast<const float*>(uploaded_.data()), uploaded_.size());

    // The world is left-handed, so a face wound counter-clockwise seen from outside turns clockwise
    // on the screen when it faces the camera.
    glDisable(GL_BLEND);
    std::size_t first = DrawPass(opaque_, 0, true, GL_CW);
    first = DrawPass(mirrored_, first, true, GL_CCW);
    // The far sides of what is translucent show through its near sides.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    first = DrawPass(shadows_, first, false, GL_CW);
    DrawPass(translucent_, first, false, GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

std::size_t SceneRenderer::DrawPass(const Batches& batches, std::size_t first, bool cullAway,
                                    GLenum frontFace) {
    glFrontFace(frontFace);
    for (std::size_t mesh = 0; mesh < batches.size(); ++mesh) {
        const std::size_t count = batches[mesh].size();
        if (count == 0)
            continue;
        if (cullAway && PrimitiveGeometry::Solid(static_cast<Mesh>(mesh)))
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        meshes_.DrawInstanced(static_cast<Mesh>(mesh), first, count);
        first += count;
    }
    return first;
}

} // namespace Velmora::App
