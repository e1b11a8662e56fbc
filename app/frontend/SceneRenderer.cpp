// SceneRenderer: one shader for every shape, opaque shapes first and translucent ones over them.
#include "app/frontend/SceneRenderer.h"

#include "app/frontend/PoseHistory.h"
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

// Colours are linear; the screen expects sRGB, so the shader encodes them. Lighting is worked out a
// vertex rather than a pixel: the shapes are flat-coloured and smooth enough that it looks the same,
// and a software renderer fills a phone-sized screen several times faster with a fragment shader that
// only passes the colour on.
const char* const VertexSource = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in mat3 normals;
layout(location = 9) in vec4 instanceColor;
uniform mat4 viewProjection;
uniform vec3 towardsLight;
out vec4 color;
void main() {
    float diffuse = max(dot(normalize(normals * normal), towardsLight), 0.0);
    vec3 lit = instanceColor.rgb * (0.45 + 0.65 * diffuse);
    color = vec4(pow(clamp(lit, 0.0, 1.0), vec3(1.0 / 2.2)), instanceColor.a);
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

const char* const FragmentSource = R"(in vec4 color;
out vec4 fragment;
void main() {
    fragment = color;
}
)";

// The sun: high, a little to the right and behind the runner, so the faces the camera sees are lit.
const Vector3 TowardsLight = glm::normalize(Vector3(0.35f, 1.0f, -0.45f));
// Linear light blue.
constexpr float Sky[3] = {0.38f, 0.62f, 0.86f};

Matrix4 Scaled(const Matrix4& matrix, const Vector3& scale) {
    return glm::scale(matrix, glm::max(glm::abs(scale), Vector3(1e-4f)));
}

} // namespace

SceneRenderer::SceneRenderer()
    : program_(VertexSource, FragmentSource), viewProjectionUniform_(program_.Uniform("viewProjection")),
      lightUniform_(program_.Uniform("towardsLight")) {
    // A mat4 and a mat3 take a location a column.
    meshes_.SetInstanceLayout({4, 4, 4, 4, 3, 3, 3, 4});
    static_assert(sizeof(Instance) == 29 * sizeof(float));
}

CameraView SceneRenderer::ViewOf(const SceneContents& contents, const PoseHistory& poses, float aspect) {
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
    camera.projection = glm::perspectiveLH_NO(glm::radians(FieldOfView), aspect, NearPlane, FarPlane);
    camera.rotation = glm::quat_cast(glm::mat3(rigid));
    camera.valid = true;
    return camera;
}

void SceneRenderer::Draw(const SceneContents& contents, const PoseHistory& poses, const CameraView& camera) {
    glClearColor(std::pow(Sky[0], 1.0f / 2.2f), std::pow(Sky[1], 1.0f / 2.2f), std::pow(Sky[2], 1.0f / 2.2f),
                 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera.valid)
        return;
    Gather(contents, poses);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    program_.Use();
    const Matrix4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lightUniform_, 1, glm::value_ptr(TowardsLight));
    DrawBatches();
}

void SceneRenderer::Gather(const SceneContents& contents, const PoseHistory& poses) {
    for (Batches* batches : {&opaque_, &translucent_})
        for (std::vector<Instance>& batch : *batches)
            batch.clear();
    for (const Engine::Shape* shape : contents.shapes())
        AddShape(*shape, poses.DrawMatrix(shape->gameObject()));
}

void SceneRenderer::AddShape(const Engine::Shape& shape, const Matrix4& objectMatrix) {
    const glm::vec4 color = glm::clamp(shape.color(), glm::vec4(0.0f), glm::vec4(1.0f));
    Batches& batches = color.w >= 1.0f ? opaque_ : translucent_;
    const Matrix4 placed = glm::translate(objectMatrix, shape.center());
    const Vector3 size = shape.size();
    switch (shape.primitive()) {
    case Engine::Primitive::Box:
        AddMesh(batches, PrimitiveMeshes::Mesh::Box, Scaled(placed, size), color);
        break;
    case Engine::Primitive::Sphere:
        AddMesh(batches, PrimitiveMeshes::Mesh::Sphere, Scaled(placed, size), color);
        break;
    case Engine::Primitive::Cylinder:
        AddMesh(batches, PrimitiveMeshes::Mesh::Cylinder, Scaled(placed, size), color);
        break;
    case Engine::Primitive::Plane:
        AddMesh(batches, PrimitiveMeshes::Mesh::Plane, Scaled(placed, size), color);
        break;
    case Engine::Primitive::Capsule: {
        // A body with two round ends, so a tall capsule keeps round ends rather than stretched ones.
        const float diameter = std::max(std::abs(size.x), std::abs(size.z));
        const float body = std::max(0.0f, std::abs(size.y) - diameter);
        const Vector3 endSize(size.x, std::min(diameter, std::abs(size.y)), size.z);
        if (body > 0.0f)
            AddMesh(batches, PrimitiveMeshes::Mesh::Cylinder, Scaled(placed, Vector3(size.x, body, size.z)),
                    color);
        // The lower end is the dome turned upside down.
        for (const float end : {-0.5f, 0.5f})
            AddMesh(batches, PrimitiveMeshes::Mesh::Dome,
                    Scaled(glm::translate(placed, Vector3(0.0f, end * body, 0.0f)), endSize) *
                        glm::scale(Matrix4(1.0f), Vector3(1.0f, end * 2.0f, 1.0f)),
                    color);
        break;
    }
    }
}

void SceneRenderer::AddMesh(Batches& batches, PrimitiveMeshes::Mesh mesh, const Matrix4& model,
                            const glm::vec4& color) {
    batches[static_cast<std::size_t>(mesh)].push_back(
        {model, glm::transpose(glm::inverse(glm::mat3(model))), color});
}

void SceneRenderer::DrawBatches() {
    uploaded_.clear();
    for (const Batches* batches : {&opaque_, &translucent_})
        for (const std::vector<Instance>& batch : *batches)
            uploaded_.insert(uploaded_.end(), batch.begin(), batch.end());
    meshes_.UploadInstances(reinterpret_cast<const float*>(uploaded_.data()), uploaded_.size());

    std::size_t first = 0;
    for (const Batches* batches : {&opaque_, &translucent_}) {
        const bool translucent = batches == &translucent_;
        if (translucent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
        }
        for (std::size_t mesh = 0; mesh < batches->size(); ++mesh) {
            const std::size_t count = (*batches)[mesh].size();
            meshes_.DrawInstanced(static_cast<PrimitiveMeshes::Mesh>(mesh), first, count);
            first += count;
        }
    }
    glDepthMask(GL_TRUE);
}

} // namespace Velmora::App
