// FullBodyBipedIK: the IK rig of a character, reduced to what the game drives, its two hand
// effectors. There is no solver: the front end draws each hand at its effector's resolved position.
#pragma once

#include "engine/core/Component.h"
#include "engine/ik/IkEffector.h"

namespace Engine {

class FullBodyBipedIK : public Component {
public:
    static void Describe(TypeBuilder<FullBodyBipedIK>& type);

    IkEffector& leftHandEffector() { return leftHandEffector_; }
    const IkEffector& leftHandEffector() const { return leftHandEffector_; }
    IkEffector& rightHandEffector() { return rightHandEffector_; }
    const IkEffector& rightHandEffector() const { return rightHandEffector_; }

    // Clamps weights that content set out of range.
    void OnCreate() override;

private:
    IkEffector leftHandEffector_;
    IkEffector rightHandEffector_;
};

} // namespace Engine
