// ParticleRenderer: particles as round sprites that face the camera. The engine only counts what a
// system emits; this turns each newly counted particle into a sprite that rises from the system,
// falls, shrinks and fades, so what is on screen follows the system's emission rate exactly.
#pragma once

#include "app/frontend/GlProgram.h"
#include "app/frontend/PrimitiveMeshes.h"
#include "app/frontend/SceneRenderer.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace Velmora::App {

class ParticleRenderer {
public:
    // Seconds a sprite lives; the engine's systems carry no lifetime of their own.
    static constexpr float Lifetime = 1.0f;
    // Beyond this many live sprites new ones are not drawn, so a burst cannot stall the frame.
    static constexpr std::size_t MaxSprites = 2000;

    ParticleRenderer();

    const std::string& error() const { return program_.error(); }
    // Spawns sprites for what each system emitted since the last call and moves every sprite by
    // `deltaSeconds` of scaled time.
    void Update(const std::vector<Engine::ParticleSystem*>& systems, const PoseHistory& poses,
                float deltaSeconds);
    void Draw(const CameraView& camera);
    std::size_t liveCount() const { return sprites_.size(); }

private:
    struct Sprite {
        Engine::Vector3 position;
        Engine::Vector3 velocity;
        glm::vec4 color;
        float size;
        float age;
    };
    struct Instance {
        glm::vec4 centreAndSize;
        glm::vec4 color;
    };
    struct Emitter {
        Engine::Ref<Engine::ParticleSystem> system;
        std::int64_t seen = 0;
    };

    void Spawn(const Engine::ParticleSystem& system, const Engine::Matrix4& world, std::int64_t count);
    void Move(float deltaSeconds);
    float Uniform(float min, float max);

    GlProgram program_;
    PrimitiveMeshes meshes_;
    GLint viewProjectionUniform_;
    GLint cameraRightUniform_;
    GLint cameraUpUniform_;
    std::unordered_map<const Engine::ParticleSystem*, Emitter> emitters_;
    std::vector<Sprite> sprites_;
    std::vector<Instance> instances_;
    // Its own generator: drawing must not change the game's random sequence.
    std::minstd_rand random_{12345};
};

} // namespace Velmora::App
