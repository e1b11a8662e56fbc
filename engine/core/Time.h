// Time: the clock of one runtime. The runtime advances it; components read it. Inside a physics step
// `deltaTime()` is the physics step length, as physics-step code expects.
#pragma once

#include <string>

namespace Engine {

class Time {
public:
    static constexpr float PhysicsStep = 0.02f;
    static constexpr int MaxPhysicsStepsPerFrame = 8;

    // Scaled seconds of the current frame, or the physics step length inside a physics step.
    float deltaTime() const { return inPhysicsStep_ ? PhysicsStep : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return PhysicsStep; }
    float timeScale() const { return timeScale_; }
    // 0 freezes scaled time (no physics steps, scaled timers stop); negative values are taken as 0.
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since the runtime started.
    float time() const { return static_cast<float>(time_); }
    double timeExact() const { return time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeExact() const { return unscaledTime_; }
    // Scaled seconds since the active scene was loaded.
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    // Real seconds since the active scene was loaded.
    float unscaledTimeSinceLevelLoad() const {
        return static_cast<float>(unscaledTime_ - levelLoadUnscaledTime_);
    }
    int frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // Frames per second the front end aims for; -1 means as fast as it can.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    const std::string& applicationVersion() const { return applicationVersion_; }
    void SetApplicationVersion(std::string version) { applicationVersion_ = std::move(version); }

private:
    friend class Runtime;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    double levelLoadUnscaledTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double physicsAccumulator_ = 0.0;
    int frameCount_ = 0;
    bool inPhysicsStep_ = false;
    int targetFrameRate_ = -1;
    std::string applicationVersion_;
};

} // namespace Engine
