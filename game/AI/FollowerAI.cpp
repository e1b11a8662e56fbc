// The chaser's following, its reaction to the runner's unbalance, its catch and its run to the
// finish. Following moves it in the physics step; the catch and the finish run are tweens, so the
// states that use them do not follow.
#include "game/AI/FollowerAI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenEngine.h"
#include "game/Camera/CameraFollower.h"
#include "game/Core/GameEvents.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Player/PlayerController.h"

namespace Quenwick::Velmora::AI {

namespace {

// Distance in units, laid along her forward direction; the closer follow distances are fractions
// of it.
constexpr float StartDistanceBehind = 25.0f;
// At or below this runner speed an unbalance means the chaser catches her at once.
constexpr float CatchSpeed = 25.0f;
// Both the chaser's tween and the level manager get this duration, so the two stay in step only
// while they share it.
constexpr float CatchRunSeconds = 2.5f;
// Only feeds the animator: the catch run is timed by CatchRunSeconds, so changing this alters the
// look of the run and not how fast the chaser moves.
constexpr float CatchRunSpeed = 8.0f;
const Engine::Vector3 CatchPointAhead{0.0f, 0.0f, 10.0f};
constexpr float LungeStepSeconds = 0.1f;

} // namespace

const int FollowerAI::AnimatorSpeedId = Engine::Animator::Hash("Speed");

void FollowerAI::Describe(Engine::TypeBuilder<FollowerAI>& type) {
    type.Name("FollowerAI")
        .Order(ExecutionOrder)
        .Field("animator", &FollowerAI::animator, Engine::Required)
        .Field("preLevelEmoji", &FollowerAI::preLevelEmoji, Engine::Required);
}

// The player has to be fetched first, because InitializeStartOffset reads her position and facing.
void FollowerAI::OnStart() {
    player = Managers::LevelManager::Instance()->Player();
    Managers::GameEvents& hub = *Managers::LevelManager::GameEvents();
    hub.OnPlayerUnbalanced += Engine::Delegate<>::Bind<&FollowerAI::OnPlayerUnbalanced>(this);
    hub.OnPreLevelFinished += Engine::Delegate<>::Bind<&FollowerAI::OnPreLevelFinished>(this);
    InitializeStartOffset();
    InitializePreLevel();
}

void FollowerAI::OnPhysicsStep() {
    if (IsFollowing())
        Move();
}

void FollowerAI::PlayPostLevelAnimations(Velmor::Environment::PostLevel::FinishLine& finishLine) {
    // A catch that has started is the end of the level; nothing sends the chaser anywhere else.
    if (IsCatching())
        return;
    if (state == State::FarFromPlayer) {
        speed = player->Speed() * 1.25f;
        transform().SetPosition(player->transform().position() + startOffsetToPlayer);
    }
    // Leaving the following states here stops Move from writing the position that the tween below
    // is about to drive.
    SetState(State::PostLevel);
    UpdateAnimationSpeed();
    const Engine::Vector3 end = finishLine.transform().position() + Engine::Vector3(0.0f, 0.0f, -1.0f);
    // With SetSpeedBased the third argument is a rate and not a duration: a runner at 24 gives a
    // far chaser 30, and so a run of 20 units per second.
    Engine::TweenEngine::Of(runtime())
        .Move(transform(), end, speed * 2.0f / 3.0f)
        .SetSpeedBased()
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::UpdateMode::Unscaled)
        .OnComplete([this] { animator->SetTrigger("PostLevel"); });
}

std::string_view FollowerAI::StateName(State state) {
    switch (state) {
    case State::PreLevel:
        return "PreLevel";
    case State::FarFromPlayer:
        return "FarFromPlayer";
    case State::CloseToPlayer:
        return "CloseToPlayer";
    case State::TooCloseToPlayer:
        return "TooCloseToPlayer";
    case State::GoingToCatchPlayer:
        return "GoingToCatchPlayer";
    case State::CatchPlayer:
        return "CatchPlayer";
    case State::PostLevel:
        return "PostLevel";
    }
    return "";
}

void FollowerAI::SetState(State next) {
    // Kept before the overwrite so that the record can name both states. Setting the state it
    // already has tells the record nothing, as when a new chaser, which begins in PreLevel, is set
    // to PreLevel.
    const State previous = state;
    state = next;
    if (next != previous)
        Managers::LevelRecord::Tell(runtime(), {.kind = Managers::LevelFact::Kind::ChaserState,
                                                .subject = &gameObject(),
                                                .state = StateName(next),
                                                .previousState = StateName(previous)});
}

void FollowerAI::InitializePreLevel() {
    SetState(State::PreLevel);
    preLevelEmoji->SetActive(true);
    Engine::TweenEngine::Of(runtime())
        .PunchScale(preLevelEmoji->transform(), Engine::Vector3(0.5f), 0.5f, 10, 1.0f)
        .SetLoops(8);
}

void FollowerAI::InitializeStartOffset() {
    // The offset is a world-space vector taken from her facing at this moment, (0, 0, -25) if she
    // faces +z. It does not turn with her afterwards.
    startOffsetToPlayer = player->transform().forward() * -StartDistanceBehind;
    offsetToPlayer = startOffsetToPlayer;
    transform().SetPosition(player->transform().position() + offsetToPlayer);
}

void FollowerAI::OnPreLevelFinished() {
    preLevelEmoji->SetActive(false);
    // A catch that started during the intro goes on: only a chaser still following is set back.
    if (!IsFollowing())
        return;
    // An unbalance during the intro may already have shortened the offset, so the run begins again
    // from the full distance.
    SetState(State::FarFromPlayer);
    InitializeStartOffset();
}

// PreLevel counts as following, so the chaser already keeps its offset during the intro.
bool FollowerAI::IsFollowing() const {
    return state == State::PreLevel || state == State::FarFromPlayer || state == State::CloseToPlayer ||
           state == State::TooCloseToPlayer;
}

bool FollowerAI::IsCatching() const {
    return state == State::GoingToCatchPlayer || state == State::CatchPlayer;
}

// Each step covers a fraction of the remaining gap, 4% at a step of 0.02 s, so the chaser trails
// its follow point while she runs. At a steady speed the lag settles near half that speed in
// units: at 20 she is about 10 units further ahead than the offset says.
void FollowerAI::Move() {
    const float step = time().fixedDeltaTime();
    const Engine::Vector3 from = transform().position();
    const Engine::Vector3 to =
        Engine::Math::Lerp(from, player->transform().position() + offsetToPlayer, 2.0f * step);
    // Measured from the z distance of this step alone, so sideways movement does not count.
    // PlayPostLevelAnimations reuses this value when the chaser is already close.
    speed = (to.z - from.z) / step;
    transform().SetPosition(to);
    transform().LookAt(player->transform().position());
    UpdateAnimationSpeed();
}

void FollowerAI::UpdateAnimationSpeed() {
    animator->SetFloat(AnimatorSpeedId, speed);
}

// Above CatchSpeed the hits escalate by state. At 28, the first brings the chaser to 12.5 units,
// the second to about 8.3 and the third starts the catch. Once it is close, her speed no longer
// holds back the next stage.
void FollowerAI::OnPlayerUnbalanced() {
    const float playerSpeed = player->Speed();
    if (playerSpeed <= CatchSpeed) {
        CatchPlayer();
        return;
    }
    switch (state) {
    case State::CloseToPlayer:
        // Not moved at once: the following closes the gap.
        offsetToPlayer = startOffsetToPlayer / 3.0f;
        SetState(State::TooCloseToPlayer);
        break;
    case State::TooCloseToPlayer:
        CatchPlayer();
        break;
    default:
        ComeClose(playerSpeed);
        break;
    }
}

// The caller has already dealt with speeds up to 25, so only those above 25 and below 30 pass: 28
// brings the chaser closer, 30 leaves it where it is.
void FollowerAI::ComeClose(float playerSpeed) {
    if (playerSpeed >= 30.0f)
        return;
    // The lag of the following can leave it well beyond 25 units, so it first jumps to that
    // distance and then closes in on the halved offset from there.
    transform().SetPosition(player->transform().position() + startOffsetToPlayer);
    offsetToPlayer = startOffsetToPlayer * 0.5f;
    SetState(State::CloseToPlayer);
}

// The state changes first, which ends the following before the tween takes over the transform. The
// catch point is fixed once, 10 units along world z from where she is now, and the level manager
// receives the same point and duration.
void FollowerAI::CatchPlayer() {
    SetState(State::GoingToCatchPlayer);
    speed = CatchRunSpeed;
    const Engine::Vector3 catchPoint = player->transform().position() + CatchPointAhead;
    Engine::TweenEngine::Of(runtime())
        .Move(transform(), catchPoint, CatchRunSeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { PlayCatchAnimations(); });
    Managers::LevelManager::Instance()->FollowerAICatchPlayer(catchPoint, CatchRunSeconds);
    UpdateAnimationSpeed();
}

// Her position is read again after the run, and both lunges aim at that one reading: to 2 units
// behind it, then to 0.5. Each trigger waits for its own lunge to start, so the final one begins
// 0.1 s after the grab.
void FollowerAI::PlayCatchAnimations() {
    const Engine::Vector3 runner = player->transform().position();
    Engine::TweenEngine& tweens = Engine::TweenEngine::Of(runtime());
    tweens.NewSequence()
        .Append(tweens.Move(transform(), runner - Engine::Vector3(0.0f, 0.0f, 2.0f), LungeStepSeconds)
                    .OnStart([this] { animator->SetTrigger("Grab"); }))
        .Append(tweens.Move(transform(), runner - Engine::Vector3(0.0f, 0.0f, 0.5f), LungeStepSeconds)
                    .OnStart([this] { StartFinalLunge(); }));
}

void FollowerAI::StartFinalLunge() {
    SetState(State::CatchPlayer);
    Corvane::CameraFollower::Instance()->PlayLoseCamera();
    animator->SetTrigger("Catch");
    player->PlayCatchAnimation();
}

} // namespace Quenwick::Velmora::AI
