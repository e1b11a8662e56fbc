// Owns the in-memory default instances that singleton data assets fall back on when the resources
// hold none. They belong to one runtime, like the assets its resources load, so a new runtime (a
// test's, say) looks for its singletons afresh.
#pragma once

#include "engine/core/Asset.h"

#include <memory>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Quenwick::Utilities::SingletonSO {

class DefaultAssets {
public:
    // The runtime's holder, added to it on first use.
    static DefaultAssets& Of(Engine::Runtime& runtime);

    // A new T with its default field values, owned by the holder for the runtime's lifetime.
    template <typename T>
    T& Create() {
        auto asset = std::make_unique<T>();
        T& created = *asset;
        assets_.push_back(std::move(asset));
        return created;
    }

private:
    std::vector<std::unique_ptr<Engine::DataAsset>> assets_;
};

} // namespace Quenwick::Utilities::SingletonSO
