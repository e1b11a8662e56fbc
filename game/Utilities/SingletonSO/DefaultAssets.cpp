// The runtime service that keeps default singleton assets alive.
#include "game/Utilities/SingletonSO/DefaultAssets.h"

#include "engine/core/Runtime.h"

namespace Quenwick::Utilities::SingletonSO {

DefaultAssets& DefaultAssets::Of(Engine::Runtime& runtime) {
    if (DefaultAssets* installed = runtime.FindService<DefaultAssets>())
        return *installed;
    return runtime.AddService(std::make_unique<DefaultAssets>());
}

} // namespace Quenwick::Utilities::SingletonSO
