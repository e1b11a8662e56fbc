// SkyBackdrop: a strip of vertex-coloured bands over the part of the view above the horizon.
#include "app/frontend/SkyBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Velmora::App {

namespace {

const char* const VertexSource = R"(layout(location = 0) in vec2 position;
layout(location = 1) in vec4 vertexColor;
out vec4 color;
void main() {
    color = vertexColor;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr int Bands = 12;
// Degrees above the horizon where the sky has reached its full depth.
constexpr float FullDepthElevation = 50.0f;

// Encodes with the same 2.2 exponent as the shapes' shader, so shapes lost in the fog match the
// sky at the horizon.
glm::vec4 Screen(const glm::vec3& linear) {
    return {glm::pow(glm::clamp(linear, glm::vec3(0.0f), glm::vec3(1.0f)), glm::vec3(1.0f / 2.2f)), 1.0f};
}

// Degrees above the horizon of the view ray through the middle of the view at `ndcY`.
float Elevation(const glm::mat4& inverseViewProjection, const Engine::Vector3& eye, float ndcY) {
    // Unprojects a point on the far plane (depth 1); dividing by w below turns it into a world
    // position.
    const glm::vec4 far = inverseViewProjection * glm::vec4(0.0f, ndcY, 1.0f, 1.0f);
    const Engine::Vector3 ray = glm::normalize(Engine::Vector3(far) / far.w - eye);
    return glm::degrees(std::asin(std::clamp(ray.y, -1.0f, 1.0f)));
}

} // namespace

SkyBackdrop::SkyBackdrop() : program_(VertexSource, GlProgram::ColourFragmentSource) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

SkyBackdrop::~SkyBackdrop() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void SkyBackdrop::Draw(const CameraView& camera) {
    const glm::vec4 horizon = Screen(Horizon);
    // Whatever the strip leaves uncovered, such as everything below the horizon, keeps this
    // colour.
    glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
    // Depth is cleared only while depth writes are on, which is why SceneRenderer turns them back
    // on after its translucent passes.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera.valid)
        return;
    BuildStrip(camera);
    if (strip_.empty())
        return;
    program_.Use();
    // With the test off no depth is written either, so shapes drawn later always cover the sky;
    // SceneRenderer::Draw turns it on again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip_.size() * sizeof(Vertex)), strip_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip_.size()));
    glBindVertexArray(0);
}

void SkyBackdrop::BuildStrip(const CameraView& camera) {
    strip_.clear();
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    // Where the horizon crosses the view: elevation grows with the screen's y, so halve the range.
    float low = -1.0f, high = 1.0f;
    // The view's top edge is at or below the horizon, so the strip stays empty and Draw stops
    // after the clear.
    if (Elevation(inverse, camera.position, high) <= 0.0f)
        return;
    // When even the bottom edge looks above the horizon, low stays at -1 and the strip fills the
    // view. Otherwise low stays just below the horizon and high at or above it, and 24 halvings
    // shrink the gap from 2 to about 0.0000001.
    if (Elevation(inverse, camera.position, low) < 0.0f)
        for (int step = 0; step < 24; ++step) {
            const float middle = (low + high) * 0.5f;
            (Elevation(inverse, camera.position, middle) < 0.0f ? low : high) = middle;
        }
    const float bottom = low;
    for (int row = 0; row <= Bands; ++row) {
        const float y = bottom + (1.0f - bottom) * static_cast<float>(row) / Bands;
        // The power below 1 makes the colour change fastest near the horizon: 25 degrees gives 0.5
        // to the 0.8, about 0.57. The clamp matters on the first row, where a slightly negative
        // elevation would make pow return NaN.
        const float depth = std::pow(
            std::clamp(Elevation(inverse, camera.position, y) / FullDepthElevation, 0.0f, 1.0f), 0.8f);
        const glm::vec4 color = Screen(glm::mix(Horizon, Zenith, depth));
        // Left then right on each row, as a triangle strip needs: 13 rows give 26 vertices, two
        // triangles a band.
        strip_.push_back({{-1.0f, y}, color});
        strip_.push_back({{1.0f, y}, color});
    }
}

} // namespace Velmora::App
