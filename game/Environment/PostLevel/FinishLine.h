// FinishLine: the gate at the end of every track. It ranks the racers in the order they cross the
// finish trigger, closes its doors once the runner is inside, turns away opponents that come later,
// and plays each ranked racer's post-level show: a walk to the podium of four men, a hug and a ride
// up on the man's platform; the first arrival's walk passes the girls, who slap in turn. For the
// runner it opens the win screen. Its position is where every finish move aims.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AIController;

namespace Engine {
class Animator;
class AudioSource;
class Collider;
class Template;
class Transform;
} // namespace Engine

namespace Quenwick::Velmora::Player {
class PlayerController;
} // namespace Quenwick::Velmora::Player

namespace Quenwick::Velmor::Environment::PostLevel {

class FinishLine : public Engine::Component {
public:
    // One per podium stage, and so the most racers a level can hold: the runner and three opponents.
    static constexpr int StageCount = 4;
    static constexpr int MaxRaceOpponents = StageCount - 1;
    // Confetti under a platform is told apart from its other particles by this layer.
    static constexpr int ConfettiLayer = 14;

    // A show started on the finish line: whose, on which stage, and whether it was the first
    // arrival's (with the slaps) or a later arrival's.
    struct ShowRequest {
        Engine::Ref<Engine::GameObject> target;
        int targetStage = 0;
        bool timeLine = false;
    };

    static void Describe(Engine::TypeBuilder<FinishLine>& type);
    // Names the faults of the designer values: a level with more race opponents than the podium has
    // places beside the runner, or a show set up in part. A finish line with nothing of its scenery
    // set is a bare gate, which ranks the racers and plays no show.
    std::vector<Engine::FieldFault> CheckDesignerValues() const;
    // The first fault of the post-level show's scenery (a part that is not set, men and their points
    // not one per stage), or nothing when it is whole. A level's finish line must have all of it.
    std::optional<Engine::FieldFault> CheckShow() const;

    // A racer's collider `other` entered the finish trigger (`active` true): ranks the runner or an
    // opponent once, or stops an opponent that comes after the gate has closed. Safe during trigger
    // delivery.
    void Activate(bool active, Engine::Collider& other);
    // The first arrival's show for `target`, the racer's own scene object, which must carry her
    // animator, on stage `targetStage`.
    void PlayPostLevelTimeLine(Engine::GameObject& target, int targetStage);
    // A later arrival's show for `target` on stage `targetStage` (3 - her 0-based rank).
    void PlayPostLevelAnimation(Engine::GameObject& target, int targetStage);
    // Closes both doors over half a second.
    void CloseGate();
    // Advances the stored level index and loads that level; for scene assets to call by name.
    void LoadNextLevel();

    // The number of racers ranked so far, which is also the 0-based rank of the next one.
    int Rank() const { return rank; }
    // From the first ranked arrival until the stage-3 racer has reached the slap point.
    bool Slapping() const { return slapping; }
    bool IsGateClosed() const { return isGateClosed; }
    // Every show started, in order.
    const std::vector<ShowRequest>& ShowRequests() const { return showRequests; }

    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroyed() override;

private:
    // What one racer's show carries from step to step.
    struct Show {
        Engine::GameObject* target = nullptr;
        Engine::Animator* animator = nullptr;
        int targetStage = 0;
    };

    bool IsBare() const;
    std::string CheckRaceOpponents() const;

    void PlayerFinishLevel();
    void AiFinishLevel(AIController& opponent);
    // True when the opponent came too late for a place, after stopping it.
    bool CheckGateClosed(AIController& opponent);
    static void StopAi(AIController& opponent);
    // Tells the level's record that `racer` crossed the finish as the next arrival.
    void TellCrossing(Engine::GameObject& racer, bool isRunner);

    Show& StartShow(Engine::GameObject& target, int targetStage);
    Engine::Routine Slapped();
    void OnReachSlapPoint(Show& show);
    void OnReachTwoPoint(Show& show);
    void WalkToMan(Show& show, float speed, bool withWalkSound);
    void PlayFinalAnimation(Show& show);
    void ScheduleWinMenu(int targetStage);
    void HugAnimation(Show& show);
    void RaisingPlatform(Engine::Transform& platform, Show& show);
    static void PlayPlatformConfetti(Engine::Transform& platform);
    static void PlaySoundWalk(const Engine::Animator& animator);
    static void StopSoundWalk(const Engine::Animator& animator);
    static std::size_t Stage(const Show& show);
    // The man of the show's stage; his parent is the platform that rises.
    Engine::Transform& ManOf(const Show& show) const;
    // Keeps `tween` so that it ends with the finish line: its callbacks reach the finish line.
    void Own(const Engine::Tween& tween);

    Engine::Ref<Engine::Transform> leftDoor;
    Engine::Ref<Engine::Transform> rightDoor;
    Engine::Ref<Engine::Template> winMenu;
    std::vector<Engine::Ref<Engine::Animator>> manAnimators;
    std::vector<Engine::Ref<Engine::Animator>> girlAnimators;
    Engine::Ref<Engine::Transform> slapPoint;
    Engine::Ref<Engine::Transform> twoPoint;
    float timeToSlap = 2.0f;
    std::vector<Engine::Ref<Engine::Transform>> menPoint;
    float firstPlatformHeight = 1.0f;
    float increasePlatformHeight = 0.5f;
    Engine::Ref<Engine::AudioSource> slapAudioSource;
    // Part of the finish line's data as designed; each show carries its own stage.
    int currentStage = 0;
    Engine::Ref<Quenwick::Velmora::Player::PlayerController> player;
    int rank = 0;
    float increasePlatformDuration = 1.0f;
    bool slapping = false;
    bool isGateClosed = false;

    std::vector<ShowRequest> showRequests;
    // Each show's record stays where it is while its tweens' callbacks hold it.
    std::vector<std::unique_ptr<Show>> shows;
    static constexpr std::size_t OwnedTweens = 16;
    std::vector<Engine::Tween> ownTweens;
};

} // namespace Quenwick::Velmor::Environment::PostLevel
