// Names where a kind of singleton data asset lives among the resources, so that each kind can say so
// without a per-kind override of the lookup itself.
#pragma once

#include <string>

namespace Quenwick::Utilities::SingletonSO {

class IAssetPath {
public:
    virtual ~IAssetPath() = default;

    // A resource path under Resources/ ("" for an asset found by its folder alone).
    virtual std::string Path() const = 0;
};

} // namespace Quenwick::Utilities::SingletonSO
