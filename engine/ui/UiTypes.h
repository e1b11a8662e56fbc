// Registers the UI widget types for content, from one explicit call so that static linking keeps it.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Engine {

// Canvas, Text, RichText, Image, Button, Slider and InputField.
void RegisterUiTypes(TypeRegistry& types);

} // namespace Engine
