// BrowserStorage: window.localStorage through the page's JavaScript. Texts cross as UTF-8; a browser
// that throws (storage switched off, quota reached) answers as the contract says instead.
#include "app/web/BrowserStorage.h"

#include <cstdlib>
#include <emscripten.h>
#include <string>

namespace Velmora::App::BrowserStorage {

namespace {

// clang-format off
EM_JS(int, StorageAvailable, (), {
    try {
        const probe = "velmora/probe";
        window.localStorage.setItem(probe, probe);
        window.localStorage.removeItem(probe);
        return 1;
    } catch (error) {
        return 0;
    }
});

// A text the caller frees, or null.
EM_JS(char*, StorageRead, (const char* key), {
    let value = null;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (error) {
        return 0;
    }
    if (value === null)
        return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(int, StorageWrite, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (error) {
        return 0;
    }
});

EM_JS(void, StorageRemove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (error) {
    }
});
// clang-format on

} // namespace

bool Available() {
    return StorageAvailable() != 0;
}

std::optional<std::string> Read(std::string_view key) {
    char* text = StorageRead(std::string(key).c_str());
    if (text == nullptr)
        return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

bool Write(std::string_view key, std::string_view value) {
    return StorageWrite(std::string(key).c_str(), std::string(value).c_str()) != 0;
}

void Remove(std::string_view key) {
    StorageRemove(std::string(key).c_str());
}

} // namespace Velmora::App::BrowserStorage
