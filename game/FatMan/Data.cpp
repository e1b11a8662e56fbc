// The fat men's shared data asset's description for content.
#include "game/FatMan/Data.h"

#include "engine/content/Template.h"

namespace Quenwick::Velmora::FatMan {

// Qualified by its area: the spankers have a data asset called Data of their own.
void Data::Describe(Engine::AssetBuilder<Data>& asset) {
    asset.Name("FatMan.Data").Field("ragDollPrefab", &Data::ragDollPrefab, Engine::Required);
}

} // namespace Quenwick::Velmora::FatMan
