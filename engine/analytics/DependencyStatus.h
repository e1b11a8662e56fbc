// What the app-analytics dependency check found: whether events can be recorded at all, and if not,
// why. Available is 0, so code that treats the status as a number reads 0 as success.
#pragma once

#include <string_view>

namespace Engine {

enum class DependencyStatus {
    Available = 0,
    // The data directory or the events file may not be written (permissions, a read-only disk).
    PermissionDenied = 1,
    // The data directory or the events file cannot be created or opened for any other reason.
    Unwritable = 2,
};

// "Available", "PermissionDenied", "Unwritable".
std::string_view DependencyStatusName(DependencyStatus status);

} // namespace Engine
