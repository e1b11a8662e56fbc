// BrowserSettingsBackend: the settings store's values in the page's local storage, one entry a key
// (its text as SettingsEntry writes it), so progress, coins and options survive a reload.
#pragma once

#include "engine/settings/SettingsBackend.h"

#include <memory>
#include <string>

namespace Engine {
class Log;
} // namespace Engine

namespace Velmora::App {

class BrowserSettingsBackend final : public Engine::SettingsBackend {
public:
    // Entries are named "velmora/settings/" and the key, escaped as texts are.
    static constexpr const char* KeyPrefix = "velmora/settings/";

    // Null, with an error in `log`, where the page has no storage. `log` must outlive the backend:
    // entries that cannot be read and writes the browser refuses are logged there too.
    static std::unique_ptr<BrowserSettingsBackend> Open(Engine::Log& log);

    std::optional<Engine::SettingsValue> Get(std::string_view key) const override;
    // A write the browser refuses (storage full) is logged and dropped: the key keeps its old value.
    void Set(std::string_view key, const Engine::SettingsValue& value) override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;

private:
    explicit BrowserSettingsBackend(Engine::Log& log) : log_(log) {}
    static std::string EntryName(std::string_view key);

    Engine::Log& log_;
};

} // namespace Velmora::App
