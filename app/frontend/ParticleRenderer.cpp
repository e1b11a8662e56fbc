// ParticleRenderer: spawning from emission counts, a little ballistic motion, and blended sprites.
#include "app/frontend/ParticleRenderer.h"

#include "app/frontend/PoseHistory.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace Velmora::App {

namespace {

// Each sprite is the unit quad turned to face the camera, at its centre and of its size.
const char* const VertexSource = R"(layout(location = 0) in vec3 position;
layout(location = 2) in vec4 centreAndSize;
layout(location = 3) in vec4 instanceColor;
uniform mat4 viewProjection;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
out vec2 local;
out vec4 color;
void main() {
    local = position.xy;
    color = vec4(pow(clamp(instanceColor.rgb, 0.0, 1.0), vec3(1.0 / 2.2)), instanceColor.a);
    vec3 world = centreAndSize.xyz + (cameraRight * position.x + cameraUp * position.y) * centreAndSize.w;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

const char* const FragmentSource = R"(in vec2 local;
in vec4 color;
out vec4 fragment;
void main() {
    float radius = length(local) * 2.0;
    if (radius > 1.0)
        discard;
    fragment = vec4(color.rgb, color.a * (1.0 - radius * radius));
}
)";

constexpr float Gravity = 6.0f;

} // namespace

ParticleRenderer::ParticleRenderer()
    : program_(VertexSource, FragmentSource), viewProjectionUniform_(program_.Uniform("viewProjection")),
      cameraRightUniform_(program_.Uniform("cameraRight")), cameraUpUniform_(program_.Uniform("cameraUp")) {
    meshes_.SetInstanceLayout({4, 4});
}

void ParticleRenderer::Update(const std::vector<Engine::ParticleSystem*>& systems, const PoseHistory& poses,
                              float deltaSeconds) {
    Move(deltaSeconds);
    std::unordered_map<const Engine::ParticleSystem*, Emitter> seen;
    for (Engine::ParticleSystem* system : systems) {
        auto found = emitters_.find(system);
        Emitter emitter = found != emitters_.end() && found->second.system == system
                              ? found->second
                              : Emitter{Engine::Ref<Engine::ParticleSystem>(system), system->emittedCount()};
        const std::int64_t emitted = system->emittedCount();
        // A cleared system counts from zero again.
        if (emitted > emitter.seen)
            Spawn(*system, poses.DrawMatrix(system->gameObject()), emitted - emitter.seen);
        emitter.seen = emitted;
        seen.emplace(system, emitter);
    }
    emitters_ = std::move(seen);
}

void ParticleRenderer::Draw(const CameraView& camera) {
    if (!camera.valid || sprites_.empty())
        return;
    instances_.clear();
    for (const Sprite& sprite : sprites_) {
        const float life = 1.0f - sprite.age / Lifetime;
        const float size = std::max(0.01f, sprite.size * (0.4f + 0.6f * life));
        instances_.push_back(
            {glm::vec4(sprite.position, size), glm::vec4(glm::vec3(sprite.color), sprite.color.w * life)});
    }
    meshes_.UploadInstances(reinterpret_cast<const float*>(instances_.data()), instances_.size());

    program_.Use();
    const Engine::Matrix4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(cameraRightUniform_, 1, glm::value_ptr(camera.rotation * Engine::Math::Right));
    glUniform3fv(cameraUpUniform_, 1, glm::value_ptr(camera.rotation * Engine::Math::Up));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    meshes_.DrawInstanced(PrimitiveMeshes::Mesh::Quad, 0, instances_.size());
    glDepthMask(GL_TRUE);
}

void ParticleRenderer::Spawn(const Engine::ParticleSystem& system, const Engine::Matrix4& world,
                             std::int64_t count) {
    const Engine::Vector3 origin(world[3]);
    const Engine::Vector3 up = glm::normalize(Engine::Vector3(world[1]) + Engine::Vector3(1e-6f));
    const std::int64_t room =
        static_cast<std::int64_t>(MaxSprites) - static_cast<std::int64_t>(sprites_.size());
    for (std::int64_t i = 0; i < std::min(count, room); ++i) {
        const Engine::Vector3 spread(Uniform(-1.0f, 1.0f), Uniform(-0.3f, 0.3f), Uniform(-1.0f, 1.0f));
        const Engine::Vector3 velocity = (up * Uniform(3.0f, 6.0f) + spread * 2.0f);
        sprites_.push_back({origin, velocity, system.startColor(), system.startSize(), 0.0f});
    }
}

void ParticleRenderer::Move(float deltaSeconds) {
    for (Sprite& sprite : sprites_) {
        sprite.age += deltaSeconds;
        sprite.velocity.y -= Gravity * deltaSeconds;
        sprite.position += sprite.velocity * deltaSeconds;
    }
    std::erase_if(sprites_, [](const Sprite& sprite) { return sprite.age >= Lifetime; });
}

float ParticleRenderer::Uniform(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(random_);
}

} // namespace Velmora::App
