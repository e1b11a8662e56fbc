// ParticleSystem: a particle emitter as engine data. It tracks whether it plays and how many
// particles its emission rate has produced, which is what the game controls and tests observe; the
// window front end draws the particles from the count, colour and size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>

namespace Engine {

// Where drawn particles live once emitted: left behind in the world, or carried along with the
// system's object.
enum class ParticleSpace { World, Local };

template <>
inline constexpr std::array EnumNames<ParticleSpace> = {EnumEntry{"World", 0}, EnumEntry{"Local", 1}};

class ParticleSystem : public Component {
public:
    // Early, so that a system plays on awake before the game's OnStart code can stop it.
    static constexpr int ExecutionOrder = -10000;

    // What the system does once it stops playing, by itself at the end of a play that does not loop
    // or through Stop: nothing, or destroy its object, as an effect made for one moment does.
    enum class StopAction { None = 0, Destroy = 1 };
    // Particles per second that content may ask for: more than any screen shows, and few enough that
    // a count of them never overflows.
    static constexpr float MaxRate = 1e6f;

    struct Emission {
        // Particles per second of scaled time while the system plays.
        float rateOverTime = 10.0f;

        static void Describe(RecordBuilder<Emission>& record);
    };

    // How the front ends draw each particle: where it is born, how it flies and how long it lives.
    // The game never reads it. Points and directions are in the system object's axes.
    struct Motion {
        // The centre particles are born around, from the object's origin.
        Vector3 emitOffset{0.0f};
        // Particles are born this far from the centre at most, in any direction.
        float emitRadius = 0.0f;
        // Born flying this way at `startSpeed` (units per second), plus `outwardSpeed` away from the
        // centre and a random push of up to `spread` on every axis.
        Vector3 direction{0.0f, 1.0f, 0.0f};
        float startSpeed = 4.5f;
        float outwardSpeed = 0.0f;
        float spread = 2.0f;
        // Times the world's pull; below 0 particles rise like smoke.
        float gravityModifier = 1.0f;
        // Seconds a particle is seen.
        float startLifetime = 1.0f;
        ParticleSpace simulationSpace = ParticleSpace::World;

        static void Describe(RecordBuilder<Motion>& record);
    };

    static void Describe(TypeBuilder<ParticleSystem>& type);

    // Starts a stopped system from the beginning of its duration; a playing one goes on.
    void Play();
    // Stops emitting; the particles emitted so far stay counted. A playing system then takes its
    // stop action.
    void Stop();
    // Forgets the particles emitted so far, playing or not.
    void Clear();
    bool isPlaying() const { return playing_; }

    // Game code changes the rate through this, as `emission().rateOverTime = 20`.
    Emission& emission() { return emission_; }
    const Emission& emission() const { return emission_; }
    // Seconds that one play lasts; a system that does not loop stops by itself at its end.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    StopAction stopAction() const { return stopAction_; }
    void SetStopAction(StopAction action) { stopAction_ = action; }
    // Linear RGBA, each 0..1.
    const glm::vec4& startColor() const { return startColor_; }
    void SetStartColor(const glm::vec4& color) { startColor_ = color; }
    // World units across.
    float startSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }

    const Motion& motion() const { return motion_; }

    // Particles emitted since the system was made or last cleared.
    std::int64_t emittedCount() const { return emitted_; }

    // Plays on awake when the system first becomes active.
    void OnStart() override;
    void OnFrame() override;

private:
    void Emit(double seconds);
    void TakeStopAction();

    Emission emission_;
    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    StopAction stopAction_ = StopAction::None;
    glm::vec4 startColor_{1.0f, 1.0f, 1.0f, 1.0f};
    float startSize_ = 1.0f;
    Motion motion_;

    bool playing_ = false;
    double elapsed_ = 0.0;
    // The fraction of a particle due but not yet emitted.
    double pending_ = 0.0;
    std::int64_t emitted_ = 0;
};

template <>
inline constexpr std::array EnumNames<ParticleSystem::StopAction> = {EnumEntry{"None", 0},
                                                                     EnumEntry{"Destroy", 1}};

} // namespace Engine
