// ClickBinding: one call that content binds to a button's click, a method that the target object's
// components registered by name, with an optional argument. Content writes it as a nested record:
//   {"target": "Canvas/Menu", "method": "OpenLevel", "argument": "Int", "int": 3}
#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

#include <array>
#include <string>

namespace Engine {

// Which of the binding's argument fields is passed, if any.
enum class ClickArgument { None, Int, Float, Text };

template <>
inline constexpr std::array EnumNames<ClickArgument> = {EnumEntry{"None", 0}, EnumEntry{"Int", 1},
                                                        EnumEntry{"Float", 2}, EnumEntry{"Text", 3}};

struct ClickBinding {
    Ref<GameObject> target;
    std::string method;
    ClickArgument argument = ClickArgument::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string textValue;

    static void Describe(RecordBuilder<ClickBinding>& record);

    // The argument as the named method receives it.
    MethodArgument Argument() const;
};

} // namespace Engine
