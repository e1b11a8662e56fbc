// Text: its designer fields.
#include "engine/ui/Text.h"

namespace Engine {

void Text::Describe(TypeBuilder<Text>& type) {
    DescribeText(type);
    type.Name("Text");
}

} // namespace Engine
