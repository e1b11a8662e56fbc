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
