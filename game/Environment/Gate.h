// Gate: a trigger volume across the track that raises or lowers the runner's speed stage once, the
// first time she passes through it. The level manager counts the positive gates of a level as
// possible positive actions.
#pragma once

#include "engine/core/Component.h"

#include <array>

namespace Quenwick::Velmora::Environment {

class Gate : public Engine::Component {
public:
    enum class Mode {
        Positive = 0,
        Negative = 1,
    };

    Mode GateMode() const { return mode; }

    static void Describe(Engine::TypeBuilder<Gate>& type);

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Mode mode = Mode::Positive;
    bool isPlayerEntered = false;
};

} // namespace Quenwick::Velmora::Environment

template <>
inline constexpr std::array Engine::EnumNames<Quenwick::Velmora::Environment::Gate::Mode> = {
    Engine::EnumEntry{"Positive", 0}, Engine::EnumEntry{"Negative", 1}};
