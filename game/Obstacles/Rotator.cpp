// The turn is about the world axes, so a tilted prop spins about the world's vertical (or side, or
// forward) axis rather than its own.
#include "game/Obstacles/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotator::Describe(Engine::TypeBuilder<Rotator>& type) {
    type.Name("Rotator").Field("speed", &Rotator::speed).Field("directionType", &Rotator::directionType);
}

void Rotator::OnStart() {
    switch (directionType) {
    case Direction::Up:
        direction = Engine::Math::Up;
        break;
    case Direction::Right:
        direction = Engine::Math::Right;
        break;
    case Direction::Forward:
        direction = Engine::Math::Forward;
        break;
    }
}

void Rotator::OnFrame() {
    transform().Rotate(direction * time().deltaTime() * speed, true);
}
