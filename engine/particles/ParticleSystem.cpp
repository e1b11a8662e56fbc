// ParticleSystem: emission integrated over scaled frame time, the end of a system that does not
// loop, and what it does once it stops.
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A whole particle due exactly at a frame boundary must not be lost to rounding in the sum of deltas.
constexpr double WholeParticleTolerance = 1e-6;

} // namespace

// Counts the particles that a rate produces over frame time, without simulating them. While the
// system plays, OnFrame hands each frame's delta to Emit, which moves whole particles out of a
// fractional remainder into the count. A play that does not loop ends through Stop, the same path
// that callers use, so the stop action applies either way.
void ParticleSystem::Emission::Describe(RecordBuilder<Emission>& record) {
    record.Field("rateOverTime", &Emission::rateOverTime, NonNegative.AtMost(MaxRate));
}

void ParticleSystem::Motion::Describe(RecordBuilder<Motion>& record) {
    record.Field("emitOffset", &Motion::emitOffset)
        .Field("emitRadius", &Motion::emitRadius, NonNegative)
        .Field("direction", &Motion::direction)
        .Field("startSpeed", &Motion::startSpeed)
        .Field("outwardSpeed", &Motion::outwardSpeed)
        .Field("spread", &Motion::spread)
        .Field("gravityModifier", &Motion::gravityModifier)
        .Field("startLifetime", &Motion::startLifetime, NonNegative)
        .Field("simulationSpace", &Motion::simulationSpace);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Name("ParticleSystem")
        .Order(ExecutionOrder)
        .Field("playOnAwake", &ParticleSystem::playOnAwake_)
        .Field("duration", &ParticleSystem::duration_, Positive)
        .Field("loop", &ParticleSystem::loop_)
        .Field("stopAction", &ParticleSystem::stopAction_)
        .Field("emission", &ParticleSystem::emission_)
        .Field("startColor", &ParticleSystem::startColor_, Within(0.0, 1.0))
        .Field("startSize", &ParticleSystem::startSize_, NonNegative)
        .Field("motion", &ParticleSystem::motion_)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Play() {
    if (playing_)
        return;
    playing_ = true;
    // The fraction in pending_ is kept, so it counts towards the first particle of the new play.
    elapsed_ = 0.0;
}

void ParticleSystem::Stop() {
    if (!playing_)
        return;
    // Cleared before the stop action, so that a repeated Stop returns early and the action is
    // taken once per play.
    playing_ = false;
    TakeStopAction();
}

void ParticleSystem::Clear() {
    emitted_ = 0;
    pending_ = 0.0;
}

void ParticleSystem::OnStart() {
    if (playOnAwake_)
        Play();
}

void ParticleSystem::OnFrame() {
    if (!playing_)
        return;
    const double delta = time().deltaTime();
    // The clock stands still while looping, so a system switched to non-looping during play still
    // has its remaining duration ahead.
    if (loop_) {
        Emit(delta);
        return;
    }
    // Only the part of the frame inside the duration emits: with duration 5, elapsed 4.9 and delta
    // 0.25, about 0.1 seconds count. The lower bound covers a duration shortened during play.
    Emit(std::clamp(duration_ - elapsed_, 0.0, delta));
    elapsed_ += delta;
    if (elapsed_ >= duration_)
        Stop();
}

void ParticleSystem::TakeStopAction() {
    if (stopAction_ == StopAction::Destroy)
        runtime().Destroy(gameObject());
}

void ParticleSystem::Emit(double seconds) {
    pending_ += std::max(0.0f, emission_.rateOverTime) * seconds;
    // At rate 10, a frame of 0.25 seconds makes 2.5 due: 2 are counted and 0.5 is carried over.
    const double whole = std::floor(pending_ + WholeParticleTolerance);
    if (whole <= 0.0)
        return;
    emitted_ += static_cast<std::int64_t>(whole);
    // The tolerance can count a particle when pending_ is just under 1, which would leave a tiny
    // negative remainder.
    pending_ = std::max(0.0, pending_ - whole);
}

} // namespace Engine
