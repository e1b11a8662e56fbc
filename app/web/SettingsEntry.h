// SettingsEntry: how the browser's settings backend writes a value as the text of its storage entry:
// "i:42", "f:" and a float's 32 bits as a number (so every bit comes back, NaN payloads and -0
// included), or "s:" and the text. Texts keep every byte: a byte that is not part of well-formed
// UTF-8, a NUL and "%" are written as "%XX", since the browser stores only whole characters.
#pragma once

#include "engine/settings/SettingsBackend.h"

#include <optional>
#include <string>
#include <string_view>

namespace Velmora::App {

std::string EncodeSettingsEntry(const Engine::SettingsValue& value);
// Empty when `entry` is not a value's text.
std::optional<Engine::SettingsValue> DecodeSettingsEntry(std::string_view entry);

// `text` with every byte that is not part of well-formed UTF-8, every NUL and every "%" as "%XX";
// UnescapeText undoes it, and is empty for a text that no escape gives.
std::string EscapeText(std::string_view text);
std::optional<std::string> UnescapeText(std::string_view text);

} // namespace Velmora::App
