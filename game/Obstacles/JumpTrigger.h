// JumpTrigger: a trigger volume that makes the runner jump each time she enters it.
#pragma once

#include "engine/core/Component.h"

class JumpTrigger : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<JumpTrigger>& type);

    void OnTriggerEnter(Engine::Collider& other) override;
};
