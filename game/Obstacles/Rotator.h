// Rotator: spins a prop about one world axis at a steady rate for as long as it exists.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>

class Rotator : public Engine::Component {
public:
    enum class Direction { Up = 0, Right = 1, Forward = 2 };

    static void Describe(Engine::TypeBuilder<Rotator>& type);

    void OnStart() override;
    void OnFrame() override;

private:
    // Degrees per second.
    float speed = 100.0f;
    Direction directionType = Direction::Forward;
    // The world axis of directionType, as a unit vector.
    Engine::Vector3 direction{0.0f};
};

template <>
inline constexpr std::array Engine::EnumNames<Rotator::Direction> = {
    Engine::EnumEntry{"Up", 0}, Engine::EnumEntry{"Right", 1}, Engine::EnumEntry{"Forward", 2}};
