// The spanker's description for content: its name, until its designer fields arrive with it.
#include "game/Spanker/Spanker.h"

namespace Quenwick::Velmora::Spanker {

void Spanker::Describe(Engine::TypeBuilder<Spanker>& type) {
    type.Name("Spanker");
}

} // namespace Quenwick::Velmora::Spanker
