// Registration of the content module's component types, called once from the place that sets up a
// runtime's types, so that static linking keeps them.
#pragma once

namespace Engine {

class TypeRegistry;

// Appearance.
void RegisterContentTypes(TypeRegistry& types);

} // namespace Engine
