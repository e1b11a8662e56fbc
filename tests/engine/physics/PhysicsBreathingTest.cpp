// Volumes that only change their scale, step after step, far from every body: the step may leave
// their shapes unmade while no body can reach them, and must still find every meeting in the same
// step, with the same contact, as when their shapes are made in every step.
#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <gmock/gmock.h>

namespace PhysicsTest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Lt;
using ::testing::Not;

using Engine::Vector3;

// Changes its object in every step, as `change` says for the step's number (its scale, mostly). With
// `readMatrix` it reads its world matrix after each change, as a renderer would, so the step has to
// make the shape anew every time.
class Breather : public Engine::Component {
public:
    using Change = std::function<void(Engine::Transform&, int)>;
    Breather(Change change, bool readMatrix) : change_(std::move(change)), readMatrix_(readMatrix) {}

    void OnPhysicsStep() override {
        change_(transform(), step_++);
        if (readMatrix_)
            transform().localToWorldMatrix();
    }

private:
    Change change_;
    bool readMatrix_;
    int step_ = 0;
};

struct Passage {
    Journal heard;
    // Of the volume that breathes all along: how many world matrices were made for it.
    std::uint32_t matricesMade = 0;
    // Of the one that only a body beside the track passes along z.
    std::uint32_t besideMatricesMade = 0;
};

// A runner and a slower chaser go down a track past breathing volumes of every kind: one that swells
// along the track, so that only its grown front reaches the runner; one whose sphere lies well before
// its origin; turned, offset and mirrored ones; a solid one, for contacts; one that comes down the
// track as it breathes; one that code lengthens; one that stops breathing and settles among the
// static volumes; one put to sleep and woken while far away, and one destroyed there. Beside them a
// long train whose box begins far behind its front, and a body beside the track that overtakes
// everything, level along z with volumes it never meets.
Passage RunPastBreathingVolumes(bool readMatrix) {
    PhysicsWorld world;
    const auto breathe = [&](Engine::Collider& collider, Breather::Change change) {
        collider.gameObject().AddComponent<Breather>(std::move(change), readMatrix);
    };
    const auto scaling = [](std::function<Vector3(int)> scaleAt) {
        return [scaleAt](Engine::Transform& transform, int step) { transform.SetLocalScale(scaleAt(step)); };
    };
    const auto pulse = [&](float amount) {
        return scaling([amount](int step) {
            return Vector3(1.0f + amount * std::sin(0.3f * static_cast<float>(step)));
        });
    };

    Engine::BoxCollider& cup = world.Volume("Cup", Vector3(0, 1, 40));
    breathe(cup, pulse(0.25f));
    Engine::BoxCollider& swell = world.Volume("Swell", Vector3(0, 1, 160), Vector3(2, 2, 1));
    breathe(swell, scaling([](int step) { return Vector3(1, 1, 1.0f + 0.25f * static_cast<float>(step)); }));

    const auto object = [&](const char* name, const Vector3& position) -> Engine::GameObject& {
        Engine::GameObject& made = world.runtime.CreateObject(name);
        made.AddComponent<HookRecorder>(world.journal, name);
        made.transform().SetPosition(position);
        return made;
    };
    // Its sphere lies well before its origin.
    auto& ahead = object("Ahead", Vector3(0, 1, 60)).AddComponent<Engine::SphereCollider>();
    ahead.SetCenter(Vector3(0, 0, -3));
    ahead.SetTrigger(true);
    breathe(ahead, pulse(0.3f));

    Engine::GameObject& tilted = object("Tilted", Vector3(0.5f, 1, 80));
    tilted.transform().SetLocalEulerAngles(Vector3(0, 30, 10));
    auto& capsule = tilted.AddComponent<Engine::CapsuleCollider>();
    capsule.SetAxis(Engine::CapsuleAxis::Z);
    capsule.SetCenter(Vector3(0.5f, 0.2f, -1.0f));
    capsule.SetTrigger(true);
    breathe(capsule, scaling([](int step) {
                const float t = 0.2f * static_cast<float>(step);
                return Vector3(-1.5f + 0.3f * std::sin(t), 1.0f, 1.0f + 0.5f * std::cos(t));
            }));

    Engine::BoxCollider& wall = world.Volume("Wall", Vector3(0.3f, 1, 110), Vector3(3, 1, 0.5f), false);
    wall.SetCenter(Vector3(0, 0.4f, 0.2f));
    breathe(wall, pulse(0.4f));
    Engine::BoxCollider& comer = world.Volume("Comer", Vector3(0, 1, 300));
    breathe(comer, [&](Engine::Transform& transform, int step) {
        pulse(0.2f)(transform, step);
        transform.SetLocalPosition(transform.localPosition() + Vector3(0, 0, -0.5f));
    });
    // Code lengthens it once, right up to the runner.
    Engine::BoxCollider& lengthen = world.Volume("Lengthen", Vector3(0, 1, 300), Vector3(1, 1, 1));
    breathe(lengthen, [&](Engine::Transform& transform, int step) {
        pulse(0.1f)(transform, step);
        if (step == 180)
            lengthen.SetSize(Vector3(1, 1, 240));
    });
    Engine::BoxCollider& pause = world.Volume("Pause", Vector3(0, 1, 210), Vector3(1, 1, 1), false);
    breathe(pause,
            scaling([](int step) { return Vector3(1.0f + 0.02f * static_cast<float>(std::min(step, 30))); }));

    // Put to sleep while far away and woken before the runner comes; destroyed while far away.
    Engine::BoxCollider& dozes = world.Volume("Dozes", Vector3(0, 1, 250));
    breathe(dozes, pulse(0.25f));
    Engine::BoxCollider& gone = world.Volume("Gone", Vector3(0, 1, 260));
    breathe(gone, pulse(0.25f));

    Engine::BoxCollider& passed = world.Volume("Passed", Vector3(0, 1, 420));
    breathe(passed, pulse(0.25f));

    Engine::Rigidbody& runner = world.Mover("Runner", Vector3(0, 1, 0), Vector3(0, 0, 50));
    Engine::Rigidbody& chaser = world.Mover("Chaser", Vector3(0, 1, -30), Vector3(0, 0, 40));
    Engine::Rigidbody& train = world.Mover("Train", Vector3(0, 1, -90), Vector3(0, 0, 45));
    train.gameObject().AddComponent<Engine::BoxCollider>().SetCenter(Vector3(0, 0, -20));
    train.gameObject().GetComponent<Engine::BoxCollider>()->SetSize(Vector3(1, 1, 40));
    world.Mover("Beside", Vector3(40, 1, -60), Vector3(0, 0, 100));

    Passage run;
    for (int step = 0; step < 330; ++step) {
        if (step == 20)
            dozes.gameObject().SetActive(false);
        if (step == 150)
            dozes.gameObject().SetActive(true);
        if (step == 60)
            world.runtime.Destroy(gone.gameObject());
        world.Step();
        for (const std::string& heard : world.Take())
            run.heard.push_back(fmt::format("{} {}", step, heard));
    }
    for (Engine::GameObject* object :
         {&runner.gameObject(), &chaser.gameObject(), &wall.gameObject(), &pause.gameObject()})
        for (const HookRecorder::SeenContact& contact : object->GetComponent<HookRecorder>()->contacts)
            run.heard.push_back(fmt::format("{} contact {:a} {:a} {:a} normal {:a} {:a} {:a}", object->name(),
                                            contact.point.x, contact.point.y, contact.point.z,
                                            contact.normal.x, contact.normal.y, contact.normal.z));
    run.matricesMade = cup.transform().worldRevision();
    run.besideMatricesMade = passed.transform().worldRevision();
    return run;
}

TEST(PhysicsBreathingTest, VolumesLeftUnmadeFarAwayAreMetAsThoseMadeInEveryStep) {
    const Passage made = RunPastBreathingVolumes(true);
    const Passage left = RunPastBreathingVolumes(false);
    EXPECT_EQ(left.heard, made.heard);
    for (const char* meeting : {"enter:Cup", "enter:Ahead", "enter:Swell", "enter:Tilted", "contact:Wall",
                                "enter:Comer", "enter:Lengthen", "contact:Pause"})
        for (const char* mover : {"Runner", "Chaser"})
            EXPECT_THAT(made.heard, Contains(HasSubstr(fmt::format("{}:{}", mover, meeting))))
                << "both meet every volume";
    EXPECT_THAT(left.matricesMade, Lt(made.matricesMade / 2)) << "far away, the cup's shape was left unmade";
    for (const char* meeting :
         {"enter:Cup", "exit:Cup", "enter:Ahead", "exit:Ahead", "enter:Tilted", "exit:Tilted"})
        EXPECT_THAT(made.heard, Contains(HasSubstr(fmt::format("Train:{}", meeting))));
    EXPECT_THAT(made.heard, Contains(HasSubstr("Runner:enter:Dozes")));
    EXPECT_THAT(made.heard, Not(Contains(HasSubstr(":Gone"))));
    EXPECT_THAT(made.heard, Not(Contains(HasSubstr("Beside:"))));
    EXPECT_THAT(left.besideMatricesMade, Lt(made.besideMatricesMade / 10))
        << "a body level with it along z but beside it needs no shape";
}

} // namespace
} // namespace PhysicsTest
