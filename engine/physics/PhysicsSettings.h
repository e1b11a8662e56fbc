// The physics settings a game's content gives: gravity, the ground plane and the layer pairs whose
// colliders never meet. Content reads them as a nested record (fields below) and hands them to
// Physics::Configure.
#pragma once

#include "engine/core/FieldReader.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct LayerPair {
    int layerA = 0;
    int layerB = 0;

    static void Describe(RecordBuilder<LayerPair>& record);
};

struct PhysicsSettings {
    // World units per second squared.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool groundEnabled = true;
    // World y of the ground plane.
    float groundHeight = 0.0f;
    // Every other pair of layers (0..31) collides.
    std::vector<LayerPair> ignoredLayerPairs;

    static void Describe(RecordBuilder<PhysicsSettings>& record);
    // An error text naming the first value that cannot be used, or nothing.
    static std::optional<std::string> Validate(const PhysicsSettings& settings);
};

} // namespace Engine
