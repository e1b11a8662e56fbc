// SimpleAI: a kind of simple runner of its own for content, derived from AI and behaving exactly as
// it does, with the same default speed.
#pragma once

#include "game/AI/AI.h"

namespace Quenwick::Velmora::AI {

class SimpleAI : public AI {
public:
    static void Describe(Engine::TypeBuilder<SimpleAI>& type);
};

} // namespace Quenwick::Velmora::AI
