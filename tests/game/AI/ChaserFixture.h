// A level whose chaser is watched through the runner's hits: each hit raises the hub's unbalance
// event at whatever speed she has then. The runner's drift rate is a designer field, so a test can
// give her an exact speed one physics step after a hit's de-boost to 20.
#pragma once

#include "tests/game/Managers/LevelFixture.h"

namespace ChaserTest {

using State = Quenwick::Velmora::AI::FollowerAI::State;

class ChaserLevel : public LevelTest::Level {
public:
    // `acceleration`: the runner's drift rate, units per second per second.
    explicit ChaserLevel(float acceleration = 2.0f) {
        runnerFields = {{"acceleration", acceleration}};
        BuildLevel();
    }

    void PastIntro() { Run(3.1f); }
    void Hit() { runner().HitToLeg(Object("FinishLine").transform()); }
    // One physics step: the runner drifts once by her acceleration x 0.02 s.
    void StepOnce() { runtime.Frame(LevelTest::Step); }
    // A hit at the normal speed (which the chaser ignores), then one step of drift from 20.
    void HitThenDrift() {
        Hit();
        StepOnce();
    }
};

} // namespace ChaserTest
