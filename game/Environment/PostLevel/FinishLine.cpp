// The finish line's show requests, kept until the show itself is played here.
#include "game/Environment/PostLevel/FinishLine.h"

namespace Quenwick::Velmor::Environment::PostLevel {

void FinishLine::PlayPostLevelTimeLine(Engine::GameObject& target, int targetStage) {
    showRequests.push_back({Engine::Ref<Engine::GameObject>(&target), targetStage, true});
}

void FinishLine::PlayPostLevelAnimation(Engine::GameObject& target, int targetStage) {
    showRequests.push_back({Engine::Ref<Engine::GameObject>(&target), targetStage, false});
}

void FinishLine::Describe(Engine::TypeBuilder<FinishLine>& type) {
    type.Name("FinishLine");
}

} // namespace Quenwick::Velmor::Environment::PostLevel
