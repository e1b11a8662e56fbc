// FullBodyBipedIK: its designer fields.
#include "engine/ik/FullBodyBipedIK.h"

namespace Engine {

// Exposes both hand effectors to content and, on creation, passes each stored weight back through
// its own setter, which limits it to 0..1 and turns NaN into 0.
void FullBodyBipedIK::Describe(TypeBuilder<FullBodyBipedIK>& type) {
    type.Name("FullBodyBipedIK")
        .Field("leftHandEffector", &FullBodyBipedIK::leftHandEffector_)
        .Field("rightHandEffector", &FullBodyBipedIK::rightHandEffector_);
}

void FullBodyBipedIK::OnCreate() {
    for (IkEffector* effector : {&leftHandEffector_, &rightHandEffector_})
        effector->SetPositionWeight(effector->positionWeight());
}

} // namespace Engine
