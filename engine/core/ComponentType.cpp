/*
 * Looks up a type's described fields and methods by name, and validates a component against that
 * description. Lookups scan in declaration order and return the first match or nullptr. Validation
 * gathers field and needed-component faults together before it turns to the type's own check.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_)
        if (field.name == name)
            return &field;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : methods_)
        if (method.name == name)
            return &method;
    return nullptr;
}

std::vector<FieldFault> ComponentType::Check(const Component& component, const TypeRegistry& types) const {
    // Converted from a Component reference on purpose: the field checks cast this void pointer
    // back to `const Component*` before reaching the concrete type.
    const void* owner = &component;
    std::vector<FieldFault> faults = CheckFields(fields_, owner);
    for (const NeededComponent& needed : needs_)
        if (!needed.present(component))
            faults.push_back(
                {{}, "its object has no " + types.NameOf(needed.type) + ", which this component needs"});
    // Stops here so that the type's own check can rely on valid fields and present neighbours.
    if (!faults.empty())
        return faults;
    return CheckDesignerValues(component);
}

std::string TypeDisplayName(const char* mangledName) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with `std::free`.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is returned unchanged.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

} // namespace Engine
