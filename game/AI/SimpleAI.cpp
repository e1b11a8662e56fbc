// SimpleAI's content description: AI's designer fields under its own name.
#include "game/AI/SimpleAI.h"

#include "engine/animation/Animator.h"

namespace Quenwick::Velmora::AI {

void SimpleAI::Describe(Engine::TypeBuilder<SimpleAI>& type) {
    type.Name("SimpleAI");
    DescribeFields(type);
}

} // namespace Quenwick::Velmora::AI
