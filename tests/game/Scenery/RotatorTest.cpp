// The rotator turns its prop about a world axis, whatever the prop's own tilt.
#include "game/Obstacles/Rotator.h"

#include "tests/game/Managers/LevelFixture.h"

namespace SceneryTest {
namespace {

using LevelTest::json;

TEST(RotatorTest, TurnsAtItsSpeedAboutTheWorldAxisOfItsDirection) {
    struct Case {
        const char* direction;
        Engine::Vector3 axis;
    };
    // Tilted about two axes, so that a turn about the prop's own axes would end in a different
    // rotation from one about the world's.
    const Engine::Vector3 tilt(30.0f, 0.0f, 20.0f);
    for (const Case& c : {Case{"Up", Engine::Math::Up}, Case{"Right", Engine::Math::Right},
                          Case{"Forward", Engine::Math::Forward}}) {
        SCOPED_TRACE(c.direction);
        LevelTest::Content scene;
        scene.Build(json::array(
            {{{"name", "Prop"},
              {"rotation", LevelTest::Vector(tilt)},
              {"components", {{{"type", "Rotator"}, {"fields", {{"directionType", c.direction}}}}}}}}));
        scene.Run(1.0f);

        // The turn stands on the left, so it applies in world space after the tilt. 100 degrees is
        // one second at the speed the component has when only its direction is set.
        const Engine::Quaternion expected =
            Engine::Math::AngleAxis(100.0f, c.axis) * Engine::Math::Euler(tilt);
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(glm::dot(scene.Object("Prop").transform().rotation(), expected)), 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace SceneryTest
