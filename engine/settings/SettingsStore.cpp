/*
 * Gives the game typed settings by key on top of a backend that does the storing. Open picks that
 * backend once: the data directory is prepared first, then the SQLite file is opened, and a
 * failure at either step ends in a memory store, so the caller gets a working store, not null.
 * After that each getter and setter is one call to the backend, with getters applying the rule on
 * types. DefaultDataDirectory works out a folder from the environment but creates nothing.
 */
#include "engine/settings/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/settings/MemorySettingsBackend.h"
#ifndef VELMORA_NO_SQLITE
#include "engine/settings/SqliteSettingsBackend.h"
#endif

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

constexpr const char* kFileName = "settings.db";

// T is deduced from the default and must be exactly one of SettingsValue's alternatives. After
// SetInt("volume", 3), Read with the default 0.5f finds an int, not a float, and returns 0.5.
template <typename T>
T Read(const SettingsBackend& backend, std::string_view key, T defaultValue) {
    std::optional<SettingsValue> value = backend.Get(key);
    if (value && std::holds_alternative<T>(*value))
        return std::get<T>(std::move(*value));
    return defaultValue;
}

// Creates the directory and checks that files can be made in it, so that an unusable directory is
// reported as such rather than as a database error.
bool PrepareDataDirectory(const std::filesystem::path& directory, Log& log) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    std::error_code ignored;
    // A separate error code keeps this query from overwriting the one tested below. If the query
    // itself fails it returns false, so the path is reported as not a directory.
    if (!error && !std::filesystem::is_directory(directory, ignored))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        log.Error("settings: cannot create data directory '{}': {}", directory.string(), error.message());
        return false;
    }
    // Making a file in a directory takes both write and search permission on it.
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        log.Error("settings: cannot write in data directory '{}': {}", directory.string(),
                  std::strerror(errno));
        return false;
    }
    return true;
}

std::unique_ptr<SettingsStore> FallBackToMemory(Log& log) {
    log.Error("settings: keeping settings in memory for this run; nothing will be saved");
    return SettingsStore::InMemory();
}

std::filesystem::path HomeDirectory() {
    // An empty HOME counts as unset; used as is, it would make the data directory relative to the
    // working directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    // No home at all (a bare service account): settings then live as long as the temporary folder.
    return std::filesystem::temp_directory_path();
}

} // namespace

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend) : backend_(std::move(backend)) {
    // Tests the member because the parameter is null once moved from.
    assert(backend_ != nullptr);
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::make_unique<SettingsStore>(std::make_unique<MemorySettingsBackend>());
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDirectory, Log& log) {
    if (!PrepareDataDirectory(dataDirectory, log))
        return FallBackToMemory(log);
#ifdef VELMORA_NO_SQLITE
    log.Error("settings: this build cannot keep {} in '{}'", kFileName, dataDirectory.string());
    return FallBackToMemory(log);
#else
    std::unique_ptr<SqliteSettingsBackend> backend =
        SqliteSettingsBackend::Open(dataDirectory / kFileName, log);
    // The backend has already logged why; the fallback adds only the consequence.
    if (!backend)
        return FallBackToMemory(log);
    return std::make_unique<SettingsStore>(std::move(backend));
#endif
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return Read(*backend_, key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read(*backend_, key, defaultValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // The default becomes a std::string because a string_view is not an alternative of
    // SettingsValue.
    return Read(*backend_, key, std::string(defaultValue));
}

void SettingsStore::SetInt(std::string_view key, int value) {
    backend_->Set(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    backend_->Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    backend_->Set(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return backend_->Has(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
    backend_->Delete(key);
}

std::filesystem::path DefaultDataDirectory() {
    // XDG asks that a relative XDG_DATA_HOME be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr) {
        // An empty variable gives an empty path, which is not absolute, so it also falls through
        // to the home directory.
        const std::filesystem::path base(dataHome);
        if (base.is_absolute())
            return base / "velmora";
    }
    return HomeDirectory() / ".local" / "share" / "velmora";
}

} // namespace Engine
