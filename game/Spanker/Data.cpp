// The spankers' shared data asset's description for content.
#include "game/Spanker/Data.h"

#include "engine/content/Template.h"

namespace Quenwick::Velmora::Spanker {

// Qualified by its area: the fat men have a data asset called Data of their own.
void Data::Describe(Engine::AssetBuilder<Data>& asset) {
    asset.Name("Spanker.Data")
        .Field("ragDollPrefab", &Data::ragDollPrefab, Engine::Required)
        .Field("spankParticle", &Data::spankParticle, Engine::Required)
        .Field("spankBoost", &Data::spankBoost);
}

} // namespace Quenwick::Velmora::Spanker
