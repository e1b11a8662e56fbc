// Physics settings: their designer fields and validation.
#include "engine/physics/PhysicsSettings.h"

#include <cmath>
#include <fmt/format.h>

namespace Engine {

namespace {

// Both ends count: 0 and 31 pass, -1 and 32 do not.
bool IsLayer(int layer) {
    return layer >= 0 && layer < 32;
}

} // namespace

void LayerPair::Describe(RecordBuilder<LayerPair>& record) {
    record.Field("layerA", &LayerPair::layerA).Field("layerB", &LayerPair::layerB);
}

void PhysicsSettings::Describe(RecordBuilder<PhysicsSettings>& record) {
    record.Field("gravity", &PhysicsSettings::gravity)
        .Field("groundEnabled", &PhysicsSettings::groundEnabled)
        .Field("groundHeight", &PhysicsSettings::groundHeight)
        .Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs);
}

// Stops at the first bad value, taking the layer pairs in order, then gravity, then the ground
// height.
std::optional<std::string> PhysicsSettings::Validate(const PhysicsSettings& settings) {
    for (std::size_t i = 0; i < settings.ignoredLayerPairs.size(); ++i) {
        const LayerPair& pair = settings.ignoredLayerPairs[i];
        // With {3, 32} as the second pair, the text names index 1 and gives 3 and 32. A pair
        // naming one layer twice passes.
        if (!IsLayer(pair.layerA) || !IsLayer(pair.layerB))
            return fmt::format("\"ignoredLayerPairs\"[{}]: layers are 0..31, got {} and {}", i, pair.layerA,
                               pair.layerB);
    }
    const Vector3 g = settings.gravity;
    // Rejects NaN as well as infinities; zero gravity is accepted.
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z))
        return "\"gravity\" must be finite";
    // Checked even when groundEnabled is false.
    if (!std::isfinite(settings.groundHeight))
        return "\"groundHeight\" must be finite";
    return std::nullopt;
}

} // namespace Engine
