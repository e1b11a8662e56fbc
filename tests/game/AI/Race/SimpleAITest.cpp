// The simple runners: straight ahead along world +z at their speed from creation on, and switched by
// an activator that the runner sets off.
#include "game/AI/SimpleAI.h"

#include "engine/animation/Animator.h"
#include "game/Core/Activator.h"
#include "tests/game/Managers/LevelFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Vector3;
using LevelTest::json;
using LevelTest::Near;

// A simple runner of content type `type` turned a quarter to the right, so that its own forward is +x.
json Walker(const std::string& type, const json& fields) {
    json runner = {{"type", type}, {"fields", fields}};
    // The animator reference is added on top of the caller's fields, so a case names only the
    // values it varies and the walker still refers to its own Animator.
    runner["fields"]["animator"] = {{"object", "Walker"}};
    return {{"name", "Walker"},
            {"position", {5, 0, 40}},
            {"rotation", {0, 90, 0}},
            {"components", json::array({{{"type", "Animator"}}, runner})}};
}

// The quarter turn tells the two possible directions apart: running along its own forward would
// change x, while the expected end keeps x = 5 and adds the speed to z. One second makes distance
// equal speed, so z goes from 40 to 50 when no speed is given and to 44 with a speed of 4.
TEST(SimpleAITest, RunsAlongWorldForwardAtItsSpeedFromItsCreation) {
    struct Case {
        const char* type;
        json fields;
        float speed;
    };
    const Case cases[] = {{"SimpleAI", json::object(), 10.0f}, {"AI", {{"speed", 4}}, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        LevelTest::Level level;
        level.BuildLevel(json::array({Walker(c.type, c.fields)}));
        level.Run(1.0f);
        EXPECT_THAT(level.Object("Walker").transform().position(),
                    Near(Vector3(5.0f, 0.0f, 40.0f + c.speed)));
    }
}

TEST(SimpleAITest, AnActivatorSetOffByTheRunnerRefreshesItsAnimationSpeedOrRemovesIt) {
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        LevelTest::Level level;
        level.BuildLevel(json::array(
            {Walker("SimpleAI", json::object()),
             {{"name", "Activator"},
              {"position", {0, 0, 20}},
              {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                                          {{"type", "Activator"},
                                           {"fields",
                                            {{"active", active},
                                             {"objects", json::array({{{"object", "Walker"}}})}}}}})}}}));
        // The walker is already running here while its animator still reads 0, so the 5 found
        // later has to come from the activation.
        level.Run(0.1f);
        ASSERT_EQ(level.Get<Engine::Animator>("Walker").GetFloat("Speed"), 0.0f);

        level.Enter<Quenwick::Velmora::Core::Activator>("Activator", "Runner");
        level.Run(0.1f);
        EXPECT_EQ(level.Exists("Walker"), active);
        // Only a walker that is still there has an Animator to read. Its parameter becomes 5, not
        // the running speed of 10.
        if (active) {
            EXPECT_FLOAT_EQ(level.Get<Engine::Animator>("Walker").GetFloat("Speed"), 5.0f);
        }
    }
}

} // namespace
