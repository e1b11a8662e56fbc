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

// `radius` is 1 at half a unit from the centre, so the quad's corners are cut away to leave a
// disc. Opacity falls with the square: halfway to the rim it is 1 - 0.25 = 0.75 of the sprite's
// own.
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
    // Two groups of four floats, matching Instance field for field and the shader's locations 2
    // and 3.
    meshes_.SetInstanceLayout({4, 4});
}

// Order matters here: sprites of vanished systems are released first, then the old sprites move,
// and only then are new ones spawned, so a new sprite is drawn once at its birth position before
// it ages.
void ParticleRenderer::Update(const std::vector<Engine::ParticleSystem*>& systems, const PoseHistory& poses,
                              float deltaSeconds) {
    std::unordered_map<const Engine::ParticleSystem*, Emitter> seen;
    for (Engine::ParticleSystem* system : systems) {
        auto found = emitters_.find(system);
        // The address alone is not enough, as a new system may be made where an old one was freed.
        // A system met for the first time starts at its present count, so what it emitted earlier
        // brings no sprites.
        Emitter emitter = found != emitters_.end() && found->second.system == system
                              ? found->second
                              : Emitter{Engine::Ref<Engine::ParticleSystem>(system), system->emittedCount()};
        emitter.world = poses.DrawMatrix(system->gameObject());
        seen.emplace(system, emitter);
    }
    // Must run before `emitters_` is replaced: the last matrices of the systems that are gone
    // exist only there.
    LeaveBehind(seen);
    emitters_ = std::move(seen);
    Move(deltaSeconds);
    for (auto& [system, emitter] : emitters_) {
        const std::int64_t emitted = system->emittedCount();
        // A cleared system counts from zero again.
        if (emitted > emitter.seen)
            Spawn(*system, emitter.world, emitted - emitter.seen);
        // Stored even when the count fell. With 40 seen and a cleared system now at 3, nothing
        // spawns this time, and a later count of 8 spawns five.
        emitter.seen = emitted;
    }
}

void ParticleRenderer::Draw(const CameraView& camera) {
    if (!camera.valid || sprites_.empty())
        return;
    instances_.clear();
    for (const Sprite& sprite : sprites_) {
        // Runs from 1 at birth towards 0. Halfway through its lifetime a sprite has 0.4 + 0.6 *
        // 0.5 = 0.7 of its size and half its opacity.
        const float life = 1.0f - sprite.age / sprite.lifetime;
        const float size = std::max(0.01f, sprite.size * (0.4f + 0.6f * life));
        instances_.push_back({glm::vec4(WorldPosition(sprite), size),
                              glm::vec4(glm::vec3(sprite.color), sprite.color.w * life)});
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
    // Sprites are still hidden by nearer solid shapes but write no depth, so, being unsorted, they
    // do not cut pieces out of one another. The mask is context state and is turned back on
    // afterwards, since depth writes and depth clears both obey it.
    glDepthMask(GL_FALSE);
    meshes_.DrawInstanced(PrimitiveMeshes::Mesh::Quad, 0, instances_.size());
    glDepthMask(GL_TRUE);
}

void ParticleRenderer::Spawn(const Engine::ParticleSystem& system, const Engine::Matrix4& world,
                             std::int64_t count) {
    const Engine::ParticleSystem::Motion& motion = system.motion();
    const bool local = motion.simulationSpace == Engine::ParticleSpace::Local;
    // The floor keeps Draw from dividing an age by zero.
    const float lifetime = std::max(0.05f, motion.startLifetime);
    const Engine::Vector3 direction =
        glm::length(motion.direction) > 0.0f ? glm::normalize(motion.direction) : Engine::Vector3(0.0f);
    // Never negative, as sprites are added only here. Particles beyond it are dropped rather than
    // postponed, because Update counts them as seen: with 1990 live and 50 emitted, 10 appear and
    // 40 never do.
    const std::int64_t room =
        static_cast<std::int64_t>(MaxSprites) - static_cast<std::int64_t>(sprites_.size());
    for (std::int64_t i = 0; i < std::min(count, room); ++i) {
        const Engine::Vector3 away = InBall();
        const Engine::Vector3 outward =
            glm::length(away) > 1e-4f ? glm::normalize(away) : Engine::Vector3(0.0f, 1.0f, 0.0f);
        const Engine::Vector3 jitter(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f));
        Engine::Vector3 position = motion.emitOffset + away * motion.emitRadius;
        Engine::Vector3 velocity =
            direction * motion.startSpeed + outward * motion.outwardSpeed + jitter * motion.spread;
        if (!local) {
            // The fourth component decides whether the matrix's translation applies: 1 moves a
            // point with the object, 0 only turns and scales the velocity.
            position = Engine::Vector3(world * glm::vec4(position, 1.0f));
            velocity = Engine::Vector3(world * glm::vec4(velocity, 0.0f));
        }
        sprites_.push_back({position, velocity, system.startColor(), system.startSize(), 0.0f, lifetime,
                            Gravity * motion.gravityModifier, local ? &system : nullptr});
    }
}

void ParticleRenderer::Move(float deltaSeconds) {
    for (Sprite& sprite : sprites_) {
        sprite.age += deltaSeconds;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest with gravity 6 and 0.1 s, it becomes -0.6 and the sprite drops 0.06.
        sprite.velocity.y -= sprite.gravity * deltaSeconds;
        sprite.position += sprite.velocity * deltaSeconds;
    }
    // Sprites that reach their lifetime go at once, so `life` in Draw stays above zero.
    std::erase_if(sprites_, [](const Sprite& sprite) { return sprite.age >= sprite.lifetime; });
}

// A system that is gone (an effect that removed itself when it stopped) leaves its last sprites
// where it last was, to live out their lives in the world.
void ParticleRenderer::LeaveBehind(const std::unordered_map<const Engine::ParticleSystem*, Emitter>& live) {
    for (Sprite& sprite : sprites_) {
        if (sprite.local == nullptr || live.contains(sprite.local))
            continue;
        // `local` serves only as a key here and is not dereferenced, since the system may already
        // be destroyed.
        const Engine::Matrix4& world = emitters_.at(sprite.local).world;
        sprite.position = Engine::Vector3(world * glm::vec4(sprite.position, 1.0f));
        sprite.velocity = Engine::Vector3(world * glm::vec4(sprite.velocity, 0.0f));
        sprite.local = nullptr;
    }
}

Engine::Vector3 ParticleRenderer::WorldPosition(const Sprite& sprite) const {
    if (sprite.local == nullptr)
        return sprite.position;
    // The entry exists because LeaveBehind has cleared `local` on sprites whose system left the
    // map.
    return Engine::Vector3(emitters_.at(sprite.local).world * glm::vec4(sprite.position, 1.0f));
}

float ParticleRenderer::Uniform(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(random_);
}

Engine::Vector3 ParticleRenderer::InBall() {
    // Points are drawn from the enclosing cube until one falls inside the ball, which spreads them
    // evenly through its volume. About 52% of tries succeed, so two are enough on average.
    while (true) {
        const Engine::Vector3 point(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1.0f)
            return point;
    }
}

} // namespace Velmora::App
