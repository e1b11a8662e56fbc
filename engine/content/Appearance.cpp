// Appearance: the one copy of the look.
#include "engine/content/Appearance.h"

namespace Engine {

void Appearance::Describe(TypeBuilder<Appearance>& type) {
    type.Name("Appearance").Field("look", &Appearance::look_, Required);
}

bool Appearance::Realize() {
    const Template* look = look_.Get();
    if (realized_ || look == nullptr)
        return false;
    realized_ = true;
    Instantiate(*look, &gameObject());
    return true;
}

} // namespace Engine
