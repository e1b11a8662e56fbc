// The finish line's ranking, its doors and the post-level show. Shows of different racers run side
// by side and share only the rank, `slapping` and the closed gate; every step of a show is a tween
// completion, a delayed call or the slap routine, all on the main thread.
#include "game/Environment/PostLevel/FinishLine.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneManager.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenEngine.h"
#include "game/AI/AIController.h"
#include "game/Core/LayerManager.h"
#include "game/LevelSystem/LevelList.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelRecord.h"
#include "game/Player/PlayerController.h"
#include "game/UI/WinMenu.h"
#include "game/Utilities/Sound/SoundManager.h"

#include <fmt/format.h>
#include <functional>

namespace Quenwick::Velmor::Environment::PostLevel {

namespace {

using Quenwick::Utilities::Sound::SoundManager;
using Quenwick::Velmora::Managers::LevelFact;
using Quenwick::Velmora::Managers::LevelRecord;

// Ranks racers as they cross and leads each ranked one through a chain of tweens whose completion
// callbacks start the next step. Activate hands the current rank to the racer's ReachPostLevel; a
// show begins in PlayPostLevelTimeLine or PlayPostLevelAnimation, and both routes meet in
// WalkToMan before the hug and the rising platform. A Show record carries the racer, her animator
// and her stage along the chain. Tweens are kept through Own so that OnDestroyed can kill them.
// OnStart must run before the first crossing, because it fetches the runner.
constexpr int FirstArrivalStage = 3;
constexpr float DoorCloseSeconds = 0.5f;
constexpr float FirstSlapDelay = 0.6f;
constexpr float SlapInterval = 0.45f;
// Units per second of the walk to the man: brisk for the first arrival, slower for the others.
constexpr float FirstArrivalWalkSpeed = 13.0f;
constexpr float LaterArrivalWalkSpeed = 9.0f;
constexpr float HugSeconds = 0.9f;
// Where the racer stands for the hug, beside her man.
const Engine::Vector3 HugOffset{-0.75f, 0.0f, 0.0f};
const Engine::Vector3 HugFacing{0.0f, 90.0f, 0.0f};
// Real seconds from the runner's hug to the win screen, so that a slowed show does not hold it back.
constexpr float WinMenuDelay = 5.0f;

Engine::TweenEngine& Tweens(const Engine::Component& component) {
    return Engine::TweenEngine::Of(component.runtime());
}

void PlaySound(std::string_view key) {
    SoundManager::Instance()->PlaySound(key, 0);
}

bool IsRunnerLayer(const Engine::GameObject& object) {
    return object.CompareLayer(LayerManager::PlayerLayer);
}

// Depth first over `object` and its active descendants.
void ForEachActive(Engine::GameObject& object, const std::function<void(Engine::GameObject&)>& visit) {
    if (!object.activeInHierarchy())
        return;
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        ForEachActive(object.GetChild(i), visit);
}

} // namespace

// The quoted names are how content and scene assets reach these members, so they must stay in step
// with that data. `winMenu` has to carry a WinMenu because ScheduleWinMenu uses that component
// without a null check.
void FinishLine::Describe(Engine::TypeBuilder<FinishLine>& type) {
    type.Name("FinishLine")
        .Field("leftDoor", &FinishLine::leftDoor)
        .Field("rightDoor", &FinishLine::rightDoor)
        .Field("winMenu", &FinishLine::winMenu, Engine::TemplateCarrying<WinMenu>())
        .Field("manAnimators", &FinishLine::manAnimators)
        .Field("girlAnimators", &FinishLine::girlAnimators)
        .Field("slapPoint", &FinishLine::slapPoint)
        .Field("twoPoint", &FinishLine::twoPoint)
        .Field("timeToSlap", &FinishLine::timeToSlap, Engine::NonNegative)
        .Field("menPoint", &FinishLine::menPoint)
        .Field("firstPlatformHeight", &FinishLine::firstPlatformHeight)
        .Field("increasePlatformHeight", &FinishLine::increasePlatformHeight)
        .Field("slapAudioSource", &FinishLine::slapAudioSource)
        .Field("increasePlatformDuration", &FinishLine::increasePlatformDuration, Engine::NonNegative)
        .Method("LoadNextLevel", &FinishLine::LoadNextLevel)
        .Check(&FinishLine::CheckDesignerValues);
}

// Yields at most two faults: the opponent count, which matters for a bare gate as well, and the
// first gap in the scenery. The count fault names no field, since it concerns the level and not
// one value.
std::vector<Engine::FieldFault> FinishLine::CheckDesignerValues() const {
    std::vector<Engine::FieldFault> faults;
    if (std::string fault = CheckRaceOpponents(); !fault.empty())
        faults.push_back({{}, std::move(fault)});
    if (!IsBare())
        if (std::optional<Engine::FieldFault> fault = CheckShow())
            faults.push_back(std::move(*fault));
    return faults;
}

// A racer may carry colliders on child objects too: each reaches its racer through its parents, and a
// collider on a racer's layer that belongs to no racer ranks nobody.
void FinishLine::Activate(bool active, Engine::Collider& other) {
    if (!active)
        return;
    const Engine::GameObject& racer = other.gameObject();
    if (racer.CompareLayer(LayerManager::PlayerLayer)) {
        // A runner dragged over the line by the chaser's catch has lost: she is never ranked.
        if (player->isLevelEnd || player->IsDead() ||
            other.GetComponentInParent<Quenwick::Velmora::Player::PlayerController>() != player)
            return;
        // Has to precede PlayerFinishLevel, which raises `rank`. Later arrivals read the flag to
        // choose between the direct walk and the wait at `twoPoint`.
        if (rank == 0)
            slapping = true;
        PlayerFinishLevel();
    } else if (racer.CompareLayer(LayerManager::AI)) {
        AIController* opponent = other.GetComponentInParent<AIController>();
        if (opponent == nullptr)
            return;
        if (rank == 0)
            slapping = true;
        // When this returns true the opponent has already been stopped, and it uses up no rank.
        if (!CheckGateClosed(*opponent))
            AiFinishLevel(*opponent);
    }
}

// The walk to `slapPoint` takes half of `timeToSlap`, 1 second with the default 2.0, while the
// slap routine runs beside it on its own timing. The runner's speed is reset and the request
// recorded before the bare check, so both also happen at a gate without scenery.
void FinishLine::PlayPostLevelTimeLine(Engine::GameObject& target, int targetStage) {
    player->SetNormalSpeed();
    showRequests.push_back({&target, targetStage, true});
    if (IsBare())
        return;
    Show& show = StartShow(target, targetStage);
    show.animator->SetTrigger("Walk");
    Own(Tweens(*this)
            .Move(target.transform(), slapPoint->position(), timeToSlap * 0.5f)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([this, &show] { OnReachSlapPoint(show); }));
    StartRoutine(Slapped());
}

// The route depends on `slapping` at the moment of the call. While the first arrival is still on
// her way to `slapPoint` the racer goes by `twoPoint`; after that she walks straight to her man,
// without the walk sound.
void FinishLine::PlayPostLevelAnimation(Engine::GameObject& target, int targetStage) {
    showRequests.push_back({&target, targetStage, false});
    if (IsBare())
        return;
    Show& show = StartShow(target, targetStage);
    show.animator->SetTrigger("idleWalk");
    if (!slapping) {
        WalkToMan(show, LaterArrivalWalkSpeed, false);
        return;
    }
    // The first arrival still holds the way past the girls: wait beside it first.
    Own(Tweens(*this)
            .Move(target.transform(), twoPoint->position(), timeToSlap * 0.5f)
            .SetEase(Engine::Ease::Linear)
            .OnComplete([this, &show] { OnReachTwoPoint(show); }));
}

// The flag is set before the bare check, so a gate without doors turns late opponents away too. A
// repeated call aims the doors at the same closed angles again but does not tell the record twice.
void FinishLine::CloseGate() {
    if (!isGateClosed)
        LevelRecord::Tell(runtime(), {.kind = LevelFact::Kind::DoorsClosed});
    isGateClosed = true;
    if (IsBare())
        return;
    const Engine::Vector3 closed(0.0f);
    Own(Tweens(*this).Rotate(*rightDoor, closed, DoorCloseSeconds, Engine::RotateMode::Shortest));
    Own(Tweens(*this).Rotate(*leftDoor, closed, DoorCloseSeconds, Engine::RotateMode::Shortest));
}

// Each call advances the index, so calling this twice moves on two levels.
void FinishLine::LoadNextLevel() {
    const std::string name = Quenwick::Velmora::LevelSystem::LevelList::Instance().IncreaseLevelIndex();
    log().Info(name);
    Engine::SceneManager::Of(runtime()).LoadScene(name);
}

void FinishLine::OnStart() {
    player = Quenwick::Velmora::Managers::LevelManager::Instance()->Player();
    // Room for every tween of the finish (gates, run-outs, the show), taken before the race, so that
    // the frame the runner crosses the line allocates nothing for it.
    ownTweens.reserve(OwnedTweens);
}

// Only shuts the doors; places are given out in Activate. An opponent entering here changes
// nothing.
void FinishLine::OnTriggerEnter(Engine::Collider& other) {
    // Nor does a caught runner close the gate on the opponents behind her.
    if (other.gameObject().CompareLayer(LayerManager::PlayerLayer) && !player->IsDead())
        CloseGate();
}

// A tween left running would call back into a destroyed finish line or a freed Show. Finished
// tweens are still in the list as well, since Own never drops any.
void FinishLine::OnDestroyed() {
    for (Engine::Tween& tween : ownTweens)
        tween.Kill();
    // Ends any slow-down still in force, so that it does not outlast the finish line.
    time().SetTimeScale(1.0f);
}

// A single scenery reference is enough to count as a show, after which CheckShow demands the rest.
// Numbers such as `timeToSlap` are left out because they have defaults and say nothing about the
// scenery.
bool FinishLine::IsBare() const {
    return !leftDoor && !rightDoor && !winMenu && manAnimators.empty() && girlAnimators.empty() &&
           !slapPoint && !twoPoint && menPoint.empty() && !slapAudioSource;
}

// Counts objects that carry an AIController themselves; an empty string means they fit. Three
// opponents pass, filling the four stages together with the runner, while a fourth gives the
// fault.
std::string FinishLine::CheckRaceOpponents() const {
    int opponents = 0;
    gameObject().scene().ForEachObject(
        [&opponents](Engine::GameObject& object) {
            opponents += object.GetComponent<AIController>() != nullptr ? 1 : 0;
            return true;
        },
        false);
    if (opponents <= MaxRaceOpponents)
        return {};
    return fmt::format("the level holds {} race opponents; the podium has places for {} beside the runner",
                       opponents, MaxRaceOpponents);
}

std::optional<Engine::FieldFault> FinishLine::CheckShow() const {
    const std::pair<bool, const char*> required[] = {
        {bool(leftDoor), "leftDoor"},   {bool(rightDoor), "rightDoor"}, {bool(winMenu), "winMenu"},
        {bool(slapPoint), "slapPoint"}, {bool(twoPoint), "twoPoint"},
    };
    for (const auto& [set, name] : required)
        if (!set)
            return Engine::FieldFault{name, "must be set for the post-level show"};
    // The sizes are settled first because the loop below indexes both lists up to StageCount, and
    // the show's steps later index them by stage without a check.
    if (manAnimators.size() != StageCount || menPoint.size() != StageCount)
        return Engine::FieldFault{
            "manAnimators",
            fmt::format("manAnimators and menPoint need {} entries each, one per stage; found {} "
                        "and {}",
                        StageCount, manAnimators.size(), menPoint.size())};
    for (std::size_t stage = 0; stage < StageCount; ++stage) {
        // The parent is required because HugAnimation dereferences it as the platform to raise.
        if (!manAnimators[stage] || manAnimators[stage]->transform().parent() == nullptr)
            return Engine::FieldFault{fmt::format("manAnimators[{}]", stage),
                                      "needs a man standing on a platform (his parent)"};
        if (!menPoint[stage])
            return Engine::FieldFault{fmt::format("menPoint[{}]", stage), "must be set"};
    }
    for (std::size_t girl = 0; girl < girlAnimators.size(); ++girl)
        if (!girlAnimators[girl])
            return Engine::FieldFault{fmt::format("girlAnimators[{}]", girl), "must be set"};
    // Girls are optional: with an empty list Slapped never touches the audio source.
    if (!girlAnimators.empty() && !slapAudioSource)
        return Engine::FieldFault{"slapAudioSource", "must be set for the girls' slaps"};
    return std::nullopt;
}

// `rank` goes up last, because the record and ReachPostLevel both need the runner's own place.
// Setting `isLevelEnd` makes Activate ignore any further collider of hers.
void FinishLine::PlayerFinishLevel() {
    TellCrossing(player->gameObject(), true);
    Quenwick::Velmora::Managers::LevelManager::Instance()->FollowerAIPostLevel();
    player->ReachPostLevel(*this, rank, player->gameObject());
    player->isLevelEnd = true;
    ++rank;
}

// `isEndLevel` is only read here; it keeps an opponent with several colliders from being ranked
// again.
void FinishLine::AiFinishLevel(AIController& opponent) {
    if (opponent.isEndLevel)
        return;
    TellCrossing(opponent.gameObject(), false);
    opponent.ReachPostLevel(*this, rank, opponent.gameObject());
    ++rank;
}

// With ranks 0 to 3 given out `rank` is 4, equal to StageCount, so the next opponent is refused
// even while the doors stand open.
bool FinishLine::CheckGateClosed(AIController& opponent) {
    // A racer beyond the fourth would have no stage to stand on, so it is turned away like a late one.
    if (!isGateClosed && rank < StageCount)
        return false;
    StopAi(opponent);
    return true;
}

void FinishLine::StopAi(AIController& opponent) {
    LevelRecord::Tell(opponent.runtime(),
                      {.kind = LevelFact::Kind::RacerStopped, .subject = &opponent.gameObject()});
    opponent.Stop();
}

// Must be called before `rank` is raised: the first arrival, at rank 0, is told as 1.
void FinishLine::TellCrossing(Engine::GameObject& racer, bool isRunner) {
    LevelRecord::Tell(
        runtime(),
        {.kind = LevelFact::Kind::FinishCrossing, .subject = &racer, .runner = isRunner, .rank = rank + 1});
}

// Records are not erased when a show ends, so the reference that callbacks capture holds for as
// long as the finish line lives. The target's animator is stored unchecked and used at once by the
// callers.
FinishLine::Show& FinishLine::StartShow(Engine::GameObject& target, int targetStage) {
    return *shows.emplace_back(
        std::make_unique<Show>(Show{&target, target.GetComponent<Engine::Animator>(), targetStage}));
}

// The first slap comes 0.6 seconds after the start and the others follow 0.45 apart, so a third
// girl slaps at 1.5 seconds. The routine does not look at where the racer is.
Engine::Routine FinishLine::Slapped() {
    co_await Engine::WaitSeconds{FirstSlapDelay};
    for (const Engine::Ref<Engine::Animator>& girl : girlAnimators) {
        girl->SetTrigger("slap");
        slapAudioSource->Play();
        co_await Engine::WaitSeconds{SlapInterval};
    }
}

void FinishLine::OnReachSlapPoint(Show& show) {
    // Stage 3 is StageCount - 1, the place of 0-based rank 0, so the way is released by the first
    // arrival alone. The constant has to follow StageCount if that changes.
    if (show.targetStage == FirstArrivalStage)
        slapping = false;
    WalkToMan(show, FirstArrivalWalkSpeed, true);
    show.animator->SetTrigger("idleWalk");
}

// Reaching this point is the whole wait; `slapping` is not consulted again.
void FinishLine::OnReachTwoPoint(Show& show) {
    WalkToMan(show, LaterArrivalWalkSpeed, true);
}

// SetSpeedBased turns the third argument of Move from a duration into a speed: 26 units at 13 take
// 2 seconds. The same flag starts and stops the walk sound, so a silent walk leaves the audio
// source alone.
void FinishLine::WalkToMan(Show& show, float speed, bool withWalkSound) {
    if (withWalkSound)
        PlaySoundWalk(*show.animator);
    Own(Tweens(*this)
            .Move(show.target->transform(), menPoint[Stage(show)]->position(), speed)
            .SetSpeedBased()
            .SetEase(Engine::Ease::Linear)
            .OnComplete([this, &show, withWalkSound] {
                if (withWalkSound)
                    StopSoundWalk(*show.animator);
                PlayFinalAnimation(show);
            }));
}

// Runs once the racer stands at her man's point. The win screen is tied to the runner's own hug,
// so an opponent's show never opens it.
void FinishLine::PlayFinalAnimation(Show& show) {
    manAnimators[Stage(show)]->SetTrigger("Hug");
    PlaySound("kiss");
    if (IsRunnerLayer(*show.target))
        ScheduleWinMenu(show.targetStage);
    HugAnimation(show);
}

// Undoes the mapping from rank to stage: stage 3 gives 1 and stage 0 gives 4. The value is
// captured by copy, so it is fixed before the delay starts.
void FinishLine::ScheduleWinMenu(int targetStage) {
    // Her own 1-based rank, from the stage it gave her: racers ranked after her do not lower her award.
    const int ownRank = StageCount - targetStage;
    // The delay counts from the start of the hug. At normal speed the 0.9 second hug and the
    // default 1 second rise are over after 1.9 seconds, leaving about 3.1 before the menu.
    Own(Tweens(*this).DelayedCall(
        WinMenuDelay,
        [this, ownRank] {
            Engine::Instantiate(*winMenu).GetComponent<WinMenu>()->Initialize(ownRank, false, 1);
        },
        true));
}

// The move and the turn run together for the same time, but only the move's completion starts the
// platform. The offset is added to the man's position as it stands, not turned with him.
void FinishLine::HugAnimation(Show& show) {
    show.animator->SetTrigger("Hug");
    Engine::Transform& racer = show.target->transform();
    Own(Tweens(*this).Move(racer, ManOf(show).position() + HugOffset, HugSeconds).OnComplete([this, &show] {
        RaisingPlatform(*ManOf(show).parent(), show);
    }));
    Own(Tweens(*this).Rotate(racer, HugFacing, HugSeconds, Engine::RotateMode::Shortest));
}

// The racer is parented first so that she rides up with the platform, as the man already does.
// Earlier arrivals end higher: with the defaults stage 3 rises 1.0 + 0.5 * 3 = 2.5 units and stage
// 0 rises 1.0.
void FinishLine::RaisingPlatform(Engine::Transform& platform, Show& show) {
    show.target->transform().SetParent(&platform, true);
    const float rise = firstPlatformHeight + increasePlatformHeight * static_cast<float>(show.targetStage);
    Own(Tweens(*this)
            .MoveY(platform, platform.position().y + rise, increasePlatformDuration)
            .OnComplete([&platform, &show] {
                if (IsRunnerLayer(*show.target))
                    PlayPlatformConfetti(platform);
                PlaySound("win");
            }));
}

// Searches the platform and everything active beneath it, so confetti may sit at any depth. Both
// the layer and the enabled state must match for a system to play.
void FinishLine::PlayPlatformConfetti(Engine::Transform& platform) {
    ForEachActive(platform.gameObject(), [](Engine::GameObject& object) {
        if (!object.CompareLayer(ConfettiLayer))
            return;
        for (Engine::ParticleSystem* confetti : object.GetComponents<Engine::ParticleSystem>())
            if (confetti->enabled())
                confetti->Play();
    });
}

// The source is looked up on the animator's own object and is optional; a racer without one walks
// silently.
void FinishLine::PlaySoundWalk(const Engine::Animator& animator) {
    if (auto* walk = animator.GetComponent<Engine::AudioSource>())
        walk->Play();
}

void FinishLine::StopSoundWalk(const Engine::Animator& animator) {
    if (auto* walk = animator.GetComponent<Engine::AudioSource>())
        walk->Stop();
}

// Expects a stage from 0 to 3. A negative one would wrap to a huge index, and the lookups in
// `menPoint` and `manAnimators` have no range check.
std::size_t FinishLine::Stage(const Show& show) {
    return static_cast<std::size_t>(show.targetStage);
}

Engine::Transform& FinishLine::ManOf(const Show& show) const {
    return manAnimators[Stage(show)]->transform();
}

// Every tween whose callback captures this object or a Show has to pass through here, or
// OnDestroyed cannot end it.
void FinishLine::Own(const Engine::Tween& tween) {
    ownTweens.push_back(tween);
}

} // namespace Quenwick::Velmor::Environment::PostLevel
