// A runtime with the tween engine, driven by hand with fixed frames, and a journal in which tween
// callbacks note what ran and at what real time, so that tests can assert order and timing.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/tween/TweenEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace EngineTest {

constexpr float Frame60 = 1.0f / 60.0f;

inline void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenFixture : public ::testing::Test {
protected:
    struct Note {
        std::string label;
        float time;
    };

    Engine::Transform& NewTransform(const char* name = "Target") {
        return runtime.CreateObject(name).transform();
    }

    void Frames(int count, float delta = Frame60) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(delta);
    }
    // Runs frames of `delta` until `seconds` of real time have passed since the runtime began.
    void RunUntil(double seconds, float delta = Frame60) {
        while (runtime.time().unscaledTimeExact() + 1e-6 < seconds)
            runtime.Frame(delta);
    }
    float Now() { return runtime.time().unscaledTime(); }

    // A callback that notes `label` and the time it ran.
    Engine::TweenCallback Noting(std::string label) {
        return [this, label] { journal.push_back({label, Now()}); };
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const Note& note : journal)
            labels.push_back(note.label);
        return labels;
    }
    // When `label` was noted first; -1 if never.
    float TimeOf(const std::string& label) const {
        for (const Note& note : journal)
            if (note.label == label)
                return note.time;
        return -1.0f;
    }

    Engine::Runtime runtime;
    Engine::TweenEngine& tweens = Engine::TweenEngine::Install(runtime);
    std::vector<Note> journal;
};

} // namespace EngineTest
