// Canvas: its designer fields.
#include "engine/ui/Canvas.h"

namespace Engine {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Name("Canvas").Field("sortOrder", &Canvas::sortOrder_).Field("screenSpace", &Canvas::screenSpace_);
}

} // namespace Engine
