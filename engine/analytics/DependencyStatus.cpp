// DependencyStatus: the names of the statuses.
#include "engine/analytics/DependencyStatus.h"

namespace Engine {

// Spells each status as its enumerator for log text; a number outside the enumeration matches no
// case and gives "Unknown".
std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::PermissionDenied:
        return "PermissionDenied";
    case DependencyStatus::Unwritable:
        return "Unwritable";
    }
    return "Unknown";
}

} // namespace Engine
