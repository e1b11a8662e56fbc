// Registration of the content module's component types.
#include "engine/content/ContentTypes.h"

#include "engine/content/Appearance.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

void RegisterContentTypes(TypeRegistry& types) {
    types.Register<Appearance>();
}

} // namespace Engine
