// Spanker: a character beside the track that spanks the runner as she passes and boosts her. Each
// spanker is one of the level's possible positive actions, which the level manager counts; its
// behaviour comes with the track's characters.
#pragma once

#include "engine/core/Component.h"

namespace Quenwick::Velmora::Spanker {

class Spanker : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Spanker>& type);
};

} // namespace Quenwick::Velmora::Spanker
