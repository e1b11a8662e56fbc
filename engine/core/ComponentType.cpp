#include "engine/core/ComponentType.h"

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

std::string TypeDisplayName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

} // namespace Engine
