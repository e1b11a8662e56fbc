// ParticleRenderer: particles as round sprites that face the camera. The engine only counts what a
// system emits; this turns each newly counted particle into a sprite born and flying as the system's
// motion says, pulled down, shrinking and fading, so what is on screen follows the system's emission
// rate exactly. Sprites of a system in local space ride along with its object, and stay where it
// was last when it goes.
#pragma once

#include "app/frontend/CameraView.h"
#include "app/frontend/GlProgram.h"
#include "app/frontend/PrimitiveMeshes.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace Velmora::App {

class PoseHistory;

class ParticleRenderer {
public:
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
    // Position and velocity in world axes, or in the axes of the system `local` names.
    struct Sprite {
        Engine::Vector3 position;
        Engine::Vector3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float lifetime;
        float gravity;
        const Engine::ParticleSystem* local;
    };
    struct Instance {
        glm::vec4 centreAndSize;
        glm::vec4 color;
    };
    struct Emitter {
        Engine::Ref<Engine::ParticleSystem> system;
        std::int64_t seen = 0;
        // Where its object is drawn this frame.
        Engine::Matrix4 world{1.0f};
    };

    void Spawn(const Engine::ParticleSystem& system, const Engine::Matrix4& world, std::int64_t count);
    void Move(float deltaSeconds);
    void LeaveBehind(const std::unordered_map<const Engine::ParticleSystem*, Emitter>& live);
    Engine::Vector3 WorldPosition(const Sprite& sprite) const;
    float Uniform(float min, float max);
    // A point in the ball of radius 1.
    Engine::Vector3 InBall();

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
