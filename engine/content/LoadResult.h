// The result of reading content: a value, or the errors that stopped it. Content errors are data,
// never exceptions, so a bad file cannot take the game down with it.
#pragma once

#include <string>
#include <vector>

namespace Engine {

// Each error is one line that names the file and, where there is one, the object path and field.
template <typename T>
struct LoadResult {
    T value{};
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

} // namespace Engine
