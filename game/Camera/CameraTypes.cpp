// The registration function of the camera rig, called once from the game's type registration.
#include "game/Camera/CameraTypes.h"

#include "game/Camera/CameraFollower.h"

namespace Quenwick::Corvane {

void RegisterCameraTypes(Engine::TypeRegistry& types) {
    types.Register<CameraFollower>();
}

} // namespace Quenwick::Corvane
