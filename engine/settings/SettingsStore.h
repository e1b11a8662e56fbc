// The settings store: int, float and text values by key, the way a game keeps progress and options.
// A value keeps the type it was written as; the backend behind the store decides where values live.
#pragma once

#include "engine/settings/SettingsBackend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Log;

// Used from one thread (the main thread). Reading a key as another type than it was last written
// as returns the default, as reading an absent key does: an int is never read as a float or text.
class SettingsStore {
public:
    // The backend must not be null.
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend);
    // A store that keeps nothing beyond its own lifetime.
    static std::unique_ptr<SettingsStore> InMemory();
    // Opens (creating as needed) "settings.db" in dataDirectory. Never throws on bad disks or files:
    // a directory that cannot be created or written leaves the store in memory for this run; a file
    // that is not a readable database is renamed to "settings.db.corrupt-<n>" and the store starts
    // empty. Errors name the paths and go to `log`, which must outlive the store. The browser build
    // has no SQLite: there it logs an error and keeps the store in memory.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDirectory, Log& log);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Returns exactly the bits that were stored (NaN payloads and -0 included).
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // A write replaces the key's value and its type; with a file backend it is durable when it returns.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // True whatever the type of the value held.
    bool HasKey(std::string_view key) const;
    // Deleting an absent key does nothing.
    void DeleteKey(std::string_view key);

private:
    std::unique_ptr<SettingsBackend> backend_;
};

// $XDG_DATA_HOME/velmora (when set to an absolute path), else ~/.local/share/velmora.
std::filesystem::path DefaultDataDirectory();

} // namespace Engine
