// Writes the sample singleton asset's text to the log before its first frame, which shows in a scene
// whether the asset was found or defaulted.
#pragma once

#include "engine/core/Component.h"

namespace Quenwick::Utilities::SingletonSO::Test {

class TestSingletonBehaviour : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<TestSingletonBehaviour>& type);

    void OnStart() override;
};

} // namespace Quenwick::Utilities::SingletonSO::Test
