// BrowserStorage: the page's local storage (the browser's own key-value store for the site, kept
// across reloads), as text by key. Each call goes to the browser at once, so a value written is kept
// when the call returns, as far as the browser keeps anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Velmora::App::BrowserStorage {

// False where the browser offers no storage to the page (a privacy mode, a page opened from a file).
bool Available();
// Empty when the key is absent or the storage cannot be read.
std::optional<std::string> Read(std::string_view key);
// False when the browser refused the write (storage full or unavailable); the key keeps its old value.
bool Write(std::string_view key, std::string_view value);
void Remove(std::string_view key);

} // namespace Velmora::App::BrowserStorage
