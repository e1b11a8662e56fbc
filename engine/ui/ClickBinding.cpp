// ClickBinding: its record fields and the argument it passes.
#include "engine/ui/ClickBinding.h"

namespace Engine {

void ClickBinding::Describe(RecordBuilder<ClickBinding>& record) {
    record.Field("target", &ClickBinding::target)
        .Field("method", &ClickBinding::method)
        .Field("argument", &ClickBinding::argument)
        .Field("int", &ClickBinding::intValue)
        .Field("float", &ClickBinding::floatValue)
        .Field("text", &ClickBinding::textValue);
}

// Only `argument` decides what is passed: with it at Int and `intValue` at 3 the method gets 3,
// whatever `floatValue` and `textValue` hold.
MethodArgument ClickBinding::Argument() const {
    switch (argument) {
    case ClickArgument::Int:
        return intValue;
    case ClickArgument::Float:
        return floatValue;
    case ClickArgument::Text:
        return textValue;
    case ClickArgument::None:
        break;
    }
    // None leaves the switch and ends here, with an empty argument.
    return {};
}

} // namespace Engine
