// The storage behind a SettingsStore: values by key, each kept with the type it was written as, so
// that the store (not the backend) decides what reading a key as another type means.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One stored value; the alternative it holds is the type it was written as.
using SettingsValue = std::variant<int, float, std::string>;

// Backends are used from one thread (the main thread); none of them locks.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // Empty when the key is absent, or when its stored value cannot be read (logged by the backend).
    virtual std::optional<SettingsValue> Get(std::string_view key) const = 0;
    // Replaces whatever `key` held, whatever its type.
    virtual void Set(std::string_view key, const SettingsValue& value) = 0;
    virtual bool Has(std::string_view key) const = 0;
    // Deleting an absent key does nothing.
    virtual void Delete(std::string_view key) = 0;
};

} // namespace Engine
