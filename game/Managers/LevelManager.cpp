// The level manager's creation, intro and end of the level. Creation makes the hub and finds the
// level's parts; the first frame counts what the level offers and starts the intro; a catch or the
// runner's arrival ends the level, whichever comes first.
#include "game/Managers/LevelManager.h"

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenEngine.h"
#include "game/AI/FollowerAI.h"
#include "game/Camera/CameraFollower.h"
#include "game/Core/GameEvents.h"
#include "game/Environment/Gate.h"
#include "game/Environment/PostLevel/FinishLine.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/Events/LevelEventManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Player/PlayerController.h"
#include "game/Spanker/Spanker.h"

#include <algorithm>

namespace Quenwick::Velmora::Managers {

using Player::PlayerController;

// Tested as empty once the manager it refers to is gone, which is what lets the next level's
// manager take the place in InitializeSingleton.
thread_local Engine::Ref<LevelManager> LevelManager::instance;
thread_local std::unique_ptr<GameEvents> LevelManager::gameEvents;

void LevelManager::Describe(Engine::TypeBuilder<LevelManager>& type) {
    type.Name("LevelManager")
        .Field("mainMenuPrefab", &LevelManager::mainMenuPrefab, Engine::Required)
        .Field("loseMenuPrefab", &LevelManager::loseMenuPrefab, Engine::Required);
}

// Gives callers a plain pointer that they do not own. It is looked up once, in OnCreate, so a
// runner added to the scene later is not picked up.
PlayerController* LevelManager::Player() const {
    return player.Get();
}

void LevelManager::OnCreate() {
    // The singleton check comes before the hub is made: a duplicate that replaced the hub on its way
    // out would leave the live manager subscribed to a hub nobody raises any more.
    if (!InitializeSingleton())
        return;
    // Replaces the previous level's hub and drops its subscriptions with it. It must come before
    // BindGameEvents, which subscribes to the new hub, and the finds must come before it too,
    // since the runner's own event is bound there.
    gameEvents = std::make_unique<Managers::GameEvents>();
    FindPlayer();
    FindFollowerAI();
    FindFinishLine();
    BindGameEvents();
    InitializeMainMenu();
}

// The order matters: the intro uses the camera found in the first step, and the counts are ready
// before the hub announces the level to its listeners.
void LevelManager::OnStart() {
    InitializeCameras();
    InitializeLevelStatistics();
    gameEvents->LevelInitialized(-1);
    PlayPreLevel();
}

void LevelManager::FollowerAICatchPlayer(Engine::Vector3 catchPosition, float duration) {
    // A runner who has already finished, or been caught, cannot be caught again, so one level
    // never yields two results or two lose screens.
    if (levelEnded)
        return;
    // Told before Lose, so listeners hear of the catch first and of the level's result after it.
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::CatchStart, .subject = &player->gameObject()});
    player->CatchByAI(catchPosition, duration);
    // The wait covers the whole drag and two seconds more: a 1.5 second drag opens the lose screen
    // 3.5 seconds after the catch.
    ScheduleLoseMenu(duration + 2.0f);
    Lose();
}

void LevelManager::FollowerAIPostLevel() {
    followerAI->PlayPostLevelAnimations(*finishLine);
}

void LevelManager::PlayerReachFinishLine(int rank, Engine::GameObject& target) {
    const bool runner = IsRunner(target);
    // Only the runner is turned away after the end. Opponents who arrive later still get their
    // show, since their arrival changes no result.
    if (runner && levelEnded)
        return;
    // Turns the 0-based arrival order into the 1-based rank and the stage: rank 0 is told as rank
    // 1 on stage 3, rank 2 as rank 3 on stage 1. A rank of 3 gives stage 0, the lowest that
    // LevelFact allows, so ranks are expected to run from 0 to 3.
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::ShowStart,
                                  .subject = &target,
                                  .runner = runner,
                                  .rank = rank + 1,
                                  .stage = 3 - rank});
    if (rank == 0)
        finishLine->PlayPostLevelTimeLine(target, 3);
    else
        finishLine->PlayPostLevelAnimation(target, 3 - rank);
    // An opponent's arrival starts a show but does not decide the level.
    if (!runner)
        return;
    // The statistics are final before the hub raises its post-level event, so a listener there can
    // already read the rank and the play time.
    EndLevel(rank + 1);
    gameEvents->PostLevelStarted();
}

float LevelManager::GetScoreNormal() const {
    const int possible = initialStatistics.positiveActionsCount;
    // Avoids dividing by zero on a level with no spankers and no positive gates.
    if (possible == 0)
        return 0.0f;
    // With 10 possible actions, 7 good ones and 2 bad ones the score is 7 - 4 = 3 and the result
    // 0.3. The result is not clamped: a single bad action and no good one gives -0.2.
    const int score = currentStatistics.positiveActionsCount * LevelStatistics::PositiveActionScore +
                      currentStatistics.negativeActionsCount * LevelStatistics::NegativeActionScore;
    return static_cast<float>(score) / static_cast<float>(possible);
}

bool LevelManager::InitializeSingleton() {
    if (instance) {
        // Takes the whole scene object of the duplicate away, not just this component. The false
        // result makes OnCreate stop before it touches the hub or the scene.
        runtime().Destroy(gameObject());
        return false;
    }
    instance = this;
    return true;
}

void LevelManager::FindPlayer() {
    player = FindObjectOfType<PlayerController>();
}

void LevelManager::FindFollowerAI() {
    followerAI = FindObjectOfType<AI::FollowerAI>();
}

void LevelManager::FindFinishLine() {
    finishLine = FindObjectOfType<Velmor::Environment::PostLevel::FinishLine>();
}

void LevelManager::BindGameEvents() {
    gameEvents->OnPlayerUnbalanced += Engine::Delegate<>::Bind<&LevelManager::OnPlayerUnbalanced>(this);
    gameEvents->OnPlayerBoosted += Engine::Delegate<>::Bind<&LevelManager::OnPlayerBoosted>(this);
    // Progress comes from the runner herself, not through the hub, so this line needs FindPlayer
    // to have run.
    player->OnprogressChanged += Engine::Delegate<float>::Bind<&LevelManager::OnPlayerProgressChange>(this);
}

void LevelManager::InitializeMainMenu() {
    Engine::Instantiate(*mainMenuPrefab);
}

void LevelManager::InitializeCameras() {
    cameraFollower = Corvane::CameraFollower::Instance();
    cameraFollower->SetTarget(&player->transform());
}

void LevelManager::InitializeLevelStatistics() {
    const auto SpankerCount = [this] {
        return static_cast<int>(FindObjectsOfType<Spanker::Spanker>().size());
    };
    const auto PositiveGatesCount = [this] {
        const auto gates = FindObjectsOfType<Environment::Gate>();
        return static_cast<int>(std::count_if(gates.begin(), gates.end(), [](const Environment::Gate* gate) {
            return gate->GateMode() == Environment::Gate::Mode::Positive;
        }));
    };
    // Counts what stands in the scene at the first frame: 4 spankers and 6 positive gates give 10
    // possible actions. Gates of other modes are left out. This total is the divisor in
    // GetScoreNormal.
    initialStatistics.positiveActionsCount = SpankerCount() + PositiveGatesCount();
    initialStatistics.negativeActionsCount = 0;
}

void LevelManager::PlayPreLevel() {
    // Control is taken away before the camera move starts and comes back only in its completion
    // callback.
    player->SetCanControl(false);
    cameraFollower->PlayPreLevelMove(Engine::Delegate<>::Bind<&LevelManager::OnPreLevelMoveComplete>(this));
}

void LevelManager::OnPreLevelMoveComplete() {
    // A runner caught during the intro stays without control.
    if (!levelEnded) {
        player->SetCanControl(true);
        player->SetMousePosition();
    }
    gameEvents->PreLevelFinished();
    // The start is reported when the intro ends, not when the scene is created.
    Events::LevelEventManager::SendStartEvent(LevelName());
}

void LevelManager::OnPlayerUnbalanced() {
    currentStatistics.negativeActionsCount += 1;
}

void LevelManager::OnPlayerBoosted() {
    currentStatistics.positiveActionsCount += 1;
}

void LevelManager::OnPlayerProgressChange(float progress) {
    // Keeps only the latest value, so the level end reports the progress as it last changed.
    currentStatistics.progress = progress;
}

void LevelManager::ScheduleLoseMenu(float delaySeconds) {
    // Real time, so that the lose screen still opens while the game is paused; the scene (and the
    // template reference with it) may be gone by then.
    Engine::Ref<LevelManager> self(this);
    Engine::TweenEngine::Of(runtime()).DelayedCall(
        delaySeconds,
        [self] {
            if (self)
                Engine::Instantiate(*self->loseMenuPrefab);
        },
        true);
}

void LevelManager::Lose() {
    // The result is recorded and reported before the hub hears of the loss, so its listeners find
    // the final statistics in place.
    EndLevel(-1);
    gameEvents->PlayerLose();
}

void LevelManager::EndLevel(int rank) {
    // Set before anything is told or sent, so a catch or an arrival triggered by a listener below
    // is already turned away.
    levelEnded = true;
    // Time and rank must be filled in before the send, because the adapters receive a copy of the
    // statistics and read win or loss from the rank.
    currentStatistics.playTime = time().timeSinceLevelLoad();
    currentStatistics.playerRank = rank;
    LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::LevelResult, .rank = rank});
    Events::LevelEventManager::SendLoseEvent(LevelName(), currentStatistics);
}

bool LevelManager::IsRunner(const Engine::GameObject& target) const {
    // Compares scene objects by address, so `target` has to be the runner's own object and not a
    // child of it. Without a runner the answer is false.
    return player && &player->gameObject() == &target;
}

std::string LevelManager::LevelName() {
    return std::to_string(LevelSystem::LevelList::Instance().GetCurrentLevelNumber());
}

} // namespace Quenwick::Velmora::Managers
