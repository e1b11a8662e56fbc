// The base of every singleton data asset: a data asset that is told once, when it is first handed
// out, to prepare itself.
#pragma once

#include "engine/core/Asset.h"

namespace Quenwick::Utilities::SingletonSO {

class BaseSingletonScriptable : public Engine::DataAsset {
protected:
    BaseSingletonScriptable() = default;

    // Runs once per load of the asset, on the first access that finds or creates it.
    virtual void Initialize() = 0;
};

} // namespace Quenwick::Utilities::SingletonSO
