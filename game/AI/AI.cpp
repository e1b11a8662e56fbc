// The simple runner's forward run and its switch by an activator.
#include "game/AI/AI.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Quenwick::Velmora::AI {

namespace {

// The run animation plays at its own pace at 2 units per second.
constexpr float AnimationSpeedPerUnit = 0.5f;

} // namespace

const int AI::AnimatorSpeedId = Engine::Animator::Hash("Speed");

void AI::Activate(bool active, Engine::Collider& other) {
    (void)other;
    if (active)
        UpdateAnimationSpeed();
    else
        runtime().Destroy(gameObject());
}

void AI::Describe(Engine::TypeBuilder<AI>& type) {
    type.Name("AI");
    DescribeFields(type);
}

void AI::Initialize() {
    UpdateAnimationSpeed();
}

void AI::OnFrame() {
    Run();
}

void AI::Run() {
    transform().SetPosition(transform().position() + Engine::Math::Forward * speed * time().deltaTime());
}

void AI::UpdateAnimationSpeed() {
    animator->SetFloat(AnimatorSpeedId, speed * AnimationSpeedPerUnit);
}

} // namespace Quenwick::Velmora::AI
