/*
 * Keeps settings in an in-memory container, where a missing key is an ordinary case: Get returns
 * nothing, Has returns false and Delete does nothing.
 */
#include "engine/settings/MemorySettingsBackend.h"

namespace Engine {

std::optional<SettingsValue> MemorySettingsBackend::Get(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

void MemorySettingsBackend::Set(std::string_view key, const SettingsValue& value) {
    // Replaces the value of an existing key; the key's text is copied.
    values_.insert_or_assign(std::string(key), value);
}

bool MemorySettingsBackend::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemorySettingsBackend::Delete(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end())
        values_.erase(found);
}

} // namespace Engine
