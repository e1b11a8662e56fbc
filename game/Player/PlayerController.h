// PlayerController: the runner, the girl the player steers. She runs along world +z by herself at
// a speed that moves between four stages and drifts back to the normal one; the player only drags
// her sideways. Track elements, the chaser, the level manager and the finish line act on her through
// the public operations below, and her effects and animation follow her through its events and reads.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Managers/LevelFact.h"

#include <string_view>

namespace Engine {
class Rigidbody;
class Template;
} // namespace Engine

namespace Quenwick::Velmor::Environment::PostLevel {
class FinishLine;
} // namespace Quenwick::Velmor::Environment::PostLevel

namespace Quenwick::Velmora::Player {

class RunnerAnimation;

class PlayerController : public Engine::Component {
public:
    // Each value is also the stage's speed in units per second.
    enum class SpeedStage { Low = 20, Normal = 30, High = 40, Super = 50 };

    static void Describe(Engine::TypeBuilder<PlayerController>& type);

    // Whether the player may steer her and start drags; false until the level manager hands over.
    bool CanControl() const { return canControl; }
    void SetCanControl(bool value) { canControl = value; }
    // Forward speed in units per second.
    float Speed() const { return speed; }
    bool IsJumping() const { return isJumping; }
    // She has been caught by the chaser.
    bool IsDead() const { return isDead; }
    // The least and greatest x she may steer to (world units).
    Engine::Vector2 SidePositionLimits() const { return {minSidePositionLimit, maxSidePositionLimit}; }
    // Set by the finish line once she has crossed it; she never reads it herself.
    bool isLevelEnd = false;

    Engine::Event<> OnJump;
    Engine::Event<> OnLand;
    Engine::Event<> OnMaxSpeed;
    Engine::Event<> OnHighSpeed;
    // Raised whenever the speed is set to the normal stage, which is every physics step she rests at it.
    Engine::Event<> OnNormalSpeed;
    // Every frame: the share of the start distance to the finish line covered, not clamped (negative
    // while she is farther away than at the start, above 1 past the line).
    Engine::Event<float> OnprogressChanged;

    // The pointer's current position and her current position become the drag reference.
    void SetMousePosition();
    // Puts her x back inside the side limits.
    void ClampHorizontalPosition();
    // The least and the greatest x she can run at.
    Engine::Vector2 SideLimits() const { return {minSidePositionLimit, maxSidePositionLimit}; }
    void SetNormalSpeed();
    // One stage up, or to Super once enough boosts have come without a de-boost; ignored at Super.
    void Boost();
    // One stage down (not below Low) and the boost count back to 0.
    void DeBoost();
    // Spawn the boost or de-boost particles 6 units above her, travelling with her.
    void PlayBoostEffect();
    void PlayDeBoostEffect();
    // Starts a jump even while one is running; each jump's end raises OnLand.
    void Jump();
    // The point spankers aim at.
    Engine::Transform* GetSpankTarget() const;
    // A boost plus the spank wobble.
    void ApplySpank();
    // The reactions to being hit; the side of the reaction is the hitter's side of her x. Each throws
    // her off balance unless she has been caught. Safe to call during trigger and contact delivery.
    void WaterSplashed(const Engine::Transform& hitter);
    void HitToBody(const Engine::Transform& hitter);
    void HitToHead(const Engine::Transform& hitter);
    void HitToLeg(const Engine::Transform& hitter);
    // Pushes her `moveAmount` units along x away from the hitter's side over 0.25 s; ignored while
    // she cannot move (a push already running, caught, or finished).
    void MovePlayerToSide(const Engine::Transform& hitter, float moveAmount);
    // Caught: she stops running and is dragged to `catchPosition` + 2 units forward over
    // `catchDuration` seconds.
    void CatchByAI(Engine::Vector3 catchPosition, float catchDuration);
    void PlayCatchAnimation();
    // She crossed the finish line as the `rank`th arrival (0-based): runs out to 10 units past the
    // line, then hands `animator`, her own scene object, on to the post-level show. Ignored once
    // caught or already running out.
    void ReachPostLevel(Velmor::Environment::PostLevel::FinishLine& finishLine, int rank,
                        Engine::GameObject& animator);
    // The end of the run-out: starts her post-level show and disables this component for good.
    void PlayPostLevelAnimations(int rank, Engine::GameObject& animator);
    void PlayPostLevelHug();

    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    std::string CheckDesignerValues() const;
    void SubscribeGameEvents();

    void CalculateDistanceToFinish();
    void SetPositionOnClickDown();
    bool CanMove() const { return canMove; }
    void MoveHorizontal();
    void CalculateHorizontalDistance(const Engine::Vector3& player, const Engine::Vector3& target);
    void MoveToward();
    void RotatePlayer();
    Engine::Vector3 CalculateRotation() const;
    float CalculateHorizontalRotation() const;
    Engine::Vector3 CalculateHorizontalDirection() const;
    bool IsSteering() const;

    void UpdateSpeed();
    void SetStage(SpeedStage stage);
    void SpawnAboveHead(const Engine::Ref<Engine::Template>& particle);
    bool IsLeft(const Engine::Transform& hitter) const;
    // Tells the hit of `kind` ("body", "head", "leg"), then throws her off balance.
    void TakeHit(std::string_view kind, const Engine::Transform& hitter);
    void PlayerUnbalance();
    void PlayJumpAnimation();
    void OnStopJumping();
    void OnSidePushComplete();
    // Caught or running out: her body has been handed over to tweens for the rest of the level.
    bool HasLeftTheRun() const;
    void StopBody();
    // What she tells the level's record about herself.
    void TellSpeedChange(Managers::LevelFact::Kind kind, bool counted);
    void TellHit(std::string_view kind, const Engine::Transform& hitter, bool unbalanced);
    void Tell(Managers::LevelFact fact);

    Engine::Ref<RunnerAnimation> runnerAnimation;
    Engine::Ref<Engine::Transform> spankTarget;
    Engine::AnimationCurve curve;
    int boostCounter = 0;
    SpeedStage speedStage{};
    float maxHorizontalSpeed = 25.0f;
    // World units per screen width of drag; per pixel once she has started.
    float moveSensitivity = 32.0f;
    float minSidePositionLimit = -10.0f;
    float maxSidePositionLimit = 10.0f;
    // Units per second per second at which the speed drifts back to the normal stage.
    float acceleration = 2.0f;
    Engine::Ref<Engine::Template> boostParticle;
    Engine::Ref<Engine::Template> deBoostParticle;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    float speed = 30.0f;
    // Set with the speed before her first frame; the speed stages alone decide how fast she runs.
    float targetSpeed = 30.0f;
    float horizontalSpeed = 0.0f;
    float distanceFromHorizontalTarget = 0.0f;
    Engine::Vector2 startMousePosition{0.0f};
    Engine::Vector3 targetHorizontalPosition{0.0f};
    // Her smoothed Euler rotation in degrees, kept here because the transform reads angles back in 0..360.
    Engine::Vector3 rotation{0.0f};
    Engine::Ref<Velmor::Environment::PostLevel::FinishLine> finishLine;
    float startDistanceToFinish = 0.0f;
    bool canControl = false;
    bool canMove = true;
    bool isJumping = false;
    bool isDead = false;
    // The run-out's turn towards its end point, which ends with the run-out.
    Engine::Tween runOutTurn;
    // Part of the runner's data as designed; nothing in the game reads or writes it.
    bool recentlyPlayed = false;
};

} // namespace Quenwick::Velmora::Player
