// A settings backend that lives and dies with the process: for tests, and for a run whose data
// directory cannot be used.
#pragma once

#include "engine/settings/SettingsBackend.h"

#include <functional>
#include <map>

namespace Engine {

class MemorySettingsBackend final : public SettingsBackend {
public:
    std::optional<SettingsValue> Get(std::string_view key) const override;
    void Set(std::string_view key, const SettingsValue& value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;

private:
    // A transparent comparator, so that lookups by string_view build no string.
    std::map<std::string, SettingsValue, std::less<>> values_;
};

} // namespace Engine
