// The finish trigger passes on racers only: the chaser, scenery and anything else that reaches the
// line are not ranked.
#include "game/Environment/PostLevel/FinishLineTrriger.h"

#include "engine/physics/Collider.h"
#include "game/Core/LayerManager.h"
#include "game/Environment/PostLevel/FinishLine.h"

void FinishLineTrriger::Describe(Engine::TypeBuilder<FinishLineTrriger>& type) {
    type.Name("FinishLineTrriger")
        .Field("finishLine", &FinishLineTrriger::finishLine, Engine::Required)
        .Needs<Engine::Collider>();
}

void FinishLineTrriger::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject& racer = other.gameObject();
    if (racer.CompareLayer(LayerManager::AI) || racer.CompareLayer(LayerManager::PlayerLayer))
        finishLine->Activate(true, other);
}
