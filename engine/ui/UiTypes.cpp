// Registration of the UI widget types.
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine {

// Enters eight types in the caller's registry, one explicit call each, so a further UI type needs
// its include and its own line here; the base Widget itself is not entered.
void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Canvas>();
    types.Register<Text>();
    types.Register<RichText>();
    types.Register<Image>();
    types.Register<Button>();
    types.Register<Slider>();
    types.Register<InputField>();
    types.Register<GridLayout>();
}

} // namespace Engine
