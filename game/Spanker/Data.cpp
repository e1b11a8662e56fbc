// The spankers' shared data asset's description for content.
#include "game/Spanker/Data.h"

#include "engine/content/Template.h"

namespace Quenwick::Velmora::Spanker {

// Qualified by its area: the fat men have a data asset called Data of their own.
void Data::Describe(Engine::AssetBuilder<Data>& asset) {
    asset.Name("Spanker.Data")
        .Field("ragDollPrefab", &Data::ragDollPrefab)
        .Field("spankParticle", &Data::spankParticle)
        .Field("spankBoost", &Data::spankBoost)
        .Check(&Data::CheckDesignerValues);
}

std::string Data::CheckDesignerValues() const {
    if (!ragDollPrefab)
        return "ragDollPrefab names no ragdoll template";
    if (!spankParticle)
        return "spankParticle names no hit particle template";
    return {};
}

} // namespace Quenwick::Velmora::Spanker
