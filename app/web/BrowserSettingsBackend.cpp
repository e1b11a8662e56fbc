// BrowserSettingsBackend: typed values as their entries' texts in local storage.
#include "app/web/BrowserSettingsBackend.h"

#include "app/web/BrowserStorage.h"
#include "app/web/SettingsEntry.h"
#include "engine/core/Log.h"

namespace Velmora::App {

// Keeps each setting as one local storage entry, with no copy in memory, so each call goes
// straight to BrowserStorage. Open is the way in: it probes storage first and builds the backend
// only when that succeeds. EntryName gives the entry's name for every operation, and the
// SettingsEntry functions turn values into text and back.
std::unique_ptr<BrowserSettingsBackend> BrowserSettingsBackend::Open(Engine::Log& log) {
    if (!BrowserStorage::Available()) {
        log.Error("settings: this browser keeps no storage for the page");
        return nullptr;
    }
    return std::unique_ptr<BrowserSettingsBackend>(new BrowserSettingsBackend(log));
}

std::optional<Engine::SettingsValue> BrowserSettingsBackend::Get(std::string_view key) const {
    const std::optional<std::string> entry = BrowserStorage::Read(EntryName(key));
    if (!entry)
        return std::nullopt;
    std::optional<Engine::SettingsValue> value = DecodeSettingsEntry(*entry);
    if (!value)
        log_.Error("settings: the stored value of '{}' cannot be read", key);
    return value;
}

void BrowserSettingsBackend::Set(std::string_view key, const Engine::SettingsValue& value) {
    if (!BrowserStorage::Write(EntryName(key), EncodeSettingsEntry(value)))
        log_.Error("settings: the browser did not store '{}'", key);
}

bool BrowserSettingsBackend::Has(std::string_view key) const {
    // Only presence counts: an entry whose text does not decode is still there, though Get returns
    // empty for it.
    return BrowserStorage::Read(EntryName(key)).has_value();
}

void BrowserSettingsBackend::Delete(std::string_view key) {
    BrowserStorage::Remove(EntryName(key));
}

std::string BrowserSettingsBackend::EntryName(std::string_view key) {
    // A key "a%b" is stored under "velmora/settings/a%25b".
    return KeyPrefix + EscapeText(key);
}

} // namespace Velmora::App
