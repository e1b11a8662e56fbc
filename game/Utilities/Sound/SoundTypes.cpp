// The sound manager is the sound area's one content type.
#include "game/Utilities/Sound/SoundTypes.h"

#include "game/Utilities/Sound/SoundManager.h"

namespace Quenwick::Utilities::Sound {

void RegisterSoundTypes(Engine::TypeRegistry& types) {
    types.Register<SoundManager>();
}

} // namespace Quenwick::Utilities::Sound
