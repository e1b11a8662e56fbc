// FinishLineTrriger: the trigger volume across the track at the finish. It hands every racer that
// crosses it, the runner or a race opponent, to the finish line, which ranks it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace Quenwick::Velmor::Environment::PostLevel {
class FinishLine;
} // namespace Quenwick::Velmor::Environment::PostLevel

class FinishLineTrriger : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FinishLineTrriger>& type);

    // The finish line it hands racers to.
    const Engine::Ref<Quenwick::Velmor::Environment::PostLevel::FinishLine>& target() const {
        return finishLine;
    }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Quenwick::Velmor::Environment::PostLevel::FinishLine> finishLine;
};
