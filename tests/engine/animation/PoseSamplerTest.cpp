// The pose sampler on a small body driven by a real animator through the engine's frames: tracks laid
// over the rest pose at the clip's time, the fade from the shown pose into a new clip and into a
// restart of the same one, mirrored clips, the flash of a hit, and what a forgotten animator or a
// new controller leaves behind.
#include "engine/animation/PoseSampler.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::AnimationCurve;
using Engine::Animator;
using Engine::AnimatorController;
using Engine::PoseTrack;
using Engine::Vector3;

// A step of 0.05 divides the 0.2 s fade and the 0.2 s flash into four frames, and advances the
// one-second swing by a twentieth.
constexpr float FrameDelta = 0.05f;

// A straight line through (0, from) and (1, to), held outside.
AnimationCurve Line(float from, float to) {
    return AnimationCurve({{0.0f, from, 0.0f, to - from}, {1.0f, to, to - from, 0.0f}});
}

AnimationCurve Constant(float value) {
    return AnimationCurve({{0.0f, value}});
}

// Folds angles above 180 to their negative equivalent, so a turn of -60 that reads back as 300 can
// be compared with -60 directly.
float Yaw(const Engine::Transform& transform) {
    const float yaw = transform.localEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// The animator sits on Body, with the arms two levels down under Chest. Tracks name their target
// by object name alone, so each test also depends on the sampler searching the whole hierarchy.
class PoseSamplerTest : public ::testing::Test {
protected:
    PoseSamplerTest() {
        Engine::RegisterAnimationTypes(runtime.types());
        runtime.types().Register<Engine::Shape>();
        controller.AddParameter({"IsLeft", Engine::AnimatorParameterType::Bool, 0.0f});
        controller.AddParameter({"Hit", Engine::AnimatorParameterType::Trigger, 0.0f});

        AnimatorController::Clip swing = Clip("Swing", "", 1.0f, true);
        // Rotation and position tracks are offsets from the rest pose, and scale tracks are
        // factors on it, which is why the scale line begins at 1 and the others at 0.
        PoseTrack arm;
        arm.object = "LeftArm";
        arm.rotation.y = Line(0.0f, 90.0f);
        arm.position.x = Line(0.0f, 1.0f);
        arm.scale.y = Line(1.0f, 3.0f);
        swing.pose.push_back(arm);
        controller.AddClip(swing);

        AnimatorController::Clip hit = Clip("Hit", "Hit", 0.5f, false);
        hit.fadeIn = 0.2f;
        // The clip names only LeftArm. While IsLeft is true, its track is applied to RightArm
        // instead, found by the side in the object's name.
        hit.mirrorParameter = "IsLeft";
        hit.flashColor = {1.0f, 0.0f, 0.0f, 0.8f};
        hit.flashSeconds = 0.2f;
        PoseTrack lean;
        lean.object = "LeftArm";
        lean.rotation.y = Constant(-60.0f);
        lean.position.x = Constant(-2.0f);
        hit.pose.push_back(lean);
        controller.AddClip(hit);
        controller.SetDefaultClip("Swing");

        body = &runtime.CreateObject("Body");
        Engine::GameObject& chest = runtime.CreateObject("Chest", body);
        leftArm = &runtime.CreateObject("LeftArm", &chest);
        rightArm = &runtime.CreateObject("RightArm", &chest);
        // These positions are the rest pose. They are set before the first Apply, so that the
        // sampler finds them unposed, and they mirror each other in x for the mirrored clip.
        leftArm->transform().SetLocalPosition(Vector3(-0.5f, 1.0f, 0.0f));
        rightArm->transform().SetLocalPosition(Vector3(0.5f, 1.0f, 0.0f));
        armShape = &leftArm->AddComponent<Engine::Shape>();
        animator = &body->AddComponent<Animator>();
        animator->SetController(&controller);
    }

    static AnimatorController::Clip Clip(std::string name, std::string trigger, float duration, bool loop) {
        AnimatorController::Clip clip;
        clip.name = std::move(name);
        clip.trigger = std::move(trigger);
        clip.duration = duration;
        clip.loop = loop;
        // Set to zero so that a clip shows its own pose at once. Hit overrides it to test the
        // fade.
        clip.fadeIn = 0.0f;
        return clip;
    }

    // Game frames, each followed by the sampler as a front end runs it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(FrameDelta);
            sampler.Apply({animator}, FrameDelta);
        }
    }

    Engine::Runtime runtime;
    AnimatorController controller;
    Engine::PoseSampler sampler;
    Engine::GameObject* body = nullptr;
    Engine::GameObject* leftArm = nullptr;
    Engine::GameObject* rightArm = nullptr;
    Engine::Shape* armShape = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PoseSamplerTest, TracksAreLaidOverTheRestPoseAtTheClipsTime) {
    // Eight frames reach 0.4 s: yaw 90 x 0.4 = 36, x offset 0.4 from a rest of -0.5, and y scale 1
    // + 2 x 0.4 = 1.8.
    Frames(8);
    ASSERT_NEAR(animator->clipTime(), 0.4f, 1e-5f);
    const Engine::Transform& arm = leftArm->transform();
    EXPECT_NEAR(Yaw(arm), 36.0f, 0.01f);
    EXPECT_NEAR(arm.localPosition().x, -0.5f + 0.4f, 1e-4f);
    EXPECT_NEAR(arm.localPosition().y, 1.0f, 1e-6f) << "an axis without keys keeps its rest value";
    EXPECT_NEAR(arm.localScale().y, 1.8f, 1e-4f);
    EXPECT_NEAR(arm.localScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(body->transform().localPosition(), Vector3(0.0f)) << "the animator's own object is never posed";
    EXPECT_EQ(rightArm->transform().localPosition(), Vector3(0.5f, 1.0f, 0.0f));
}

TEST_F(PoseSamplerTest, ANewClipAndARestartFadeInFromThePoseShown) {
    Frames(10);
    const float swingYaw = Yaw(leftArm->transform());
    ASSERT_NEAR(swingYaw, 45.0f, 0.01f);

    animator->SetTrigger("Hit");
    // Two frames are 0.1 s of the 0.2 s fade, so the yaw is half way from 45 to -60, at -7.5. The
    // fade starts from the pose on screen when Hit began.
    Frames(2);
    EXPECT_NEAR(Yaw(leftArm->transform()), swingYaw + (-60.0f - swingYaw) * 0.5f, 0.5f)
        << "half way through the 0.2 s fade";
    Frames(2);
    EXPECT_NEAR(Yaw(leftArm->transform()), -60.0f, 0.01f);
    EXPECT_NEAR(leftArm->transform().localPosition().x, -2.5f, 1e-4f);

    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_NEAR(Yaw(leftArm->transform()), -60.0f, 0.01f) << "a restart fades from the same pose to itself";

    // Waits for Hit, 0.5 s or ten frames long, to give way to the default clip. The limit of 20
    // makes a clip that never ends fail the assertion below instead of hanging the test.
    for (int frame = 0; frame < 20 && animator->currentClip()->name != "Swing"; ++frame)
        Frames(1);
    ASSERT_EQ(animator->currentClip()->name, "Swing");
    EXPECT_NEAR(Yaw(leftArm->transform()), animator->clipTime() * 90.0f, 0.01f)
        << "the swing has no fade-in: it is there at once";
}

TEST_F(PoseSamplerTest, AMirroredClipMovesTheOtherSideWithSidewaysValuesTurned) {
    animator->SetBool("IsLeft", true);
    animator->SetTrigger("Hit");
    // Six frames are 0.3 s, past the 0.2 s fade, so the values are final. Mirroring flips the sign
    // of yaw and of the x offset: -60 becomes 60, and -2 becomes +2 from RightArm's rest of 0.5,
    // giving 2.5.
    Frames(6);
    EXPECT_NEAR(Yaw(rightArm->transform()), 60.0f, 0.01f);
    EXPECT_NEAR(rightArm->transform().localPosition().x, 0.5f + 2.0f, 1e-4f);
    EXPECT_EQ(leftArm->transform().localPosition(), Vector3(-0.5f, 1.0f, 0.0f))
        << "the side the clip names goes back to its rest pose";
}

TEST_F(PoseSamplerTest, AHitFlashesTheBodysShapesAndFadesOut) {
    Frames(1);
    EXPECT_EQ(armShape->tint().w, 0.0f);
    animator->SetTrigger("Hit");
    Frames(1);
    // After one frame 0.05 of the 0.2 s flash has passed, leaving three quarters of the 0.8 alpha,
    // 0.6. The colour stays whole; only the alpha fades.
    EXPECT_NEAR(armShape->tint().w, 0.8f * 0.75f, 1e-4f);
    EXPECT_EQ(glm::vec3(armShape->tint()), glm::vec3(1.0f, 0.0f, 0.0f));
    Frames(4);
    EXPECT_EQ(armShape->tint().w, 0.0f);

    animator->SetTrigger("Hit");
    Frames(1);
    ASSERT_GT(armShape->tint().w, 0.0f);
    // An animator missing from the list passed to Apply is dropped, and its flash is cleared in
    // that same call. No further frame is needed.
    sampler.Apply({}, FrameDelta);
    EXPECT_EQ(armShape->tint().w, 0.0f) << "a forgotten animator leaves no flash behind";
}

TEST_F(PoseSamplerTest, ANewControllerPutsThePartsTheOldOneMovedBackAtRest) {
    Frames(8);
    // Confirms that the swing really moved the arm, to about -0.1. Otherwise the return to rest
    // below would pass without showing anything.
    ASSERT_NE(leftArm->transform().localPosition().x, -0.5f);
    // This controller has no clips, so no new pose can overwrite the arm. Only a deliberate return
    // to rest brings it back.
    AnimatorController still;
    animator->SetController(&still);
    Frames(1);
    EXPECT_EQ(leftArm->transform().localPosition(), Vector3(-0.5f, 1.0f, 0.0f));
    EXPECT_EQ(leftArm->transform().localScale(), Vector3(1.0f));
}

} // namespace
