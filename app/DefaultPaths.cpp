/*
 * Works out default folders from environment variables and the executable's location, falling back
 * to names relative to the working directory, and creates none of them, so a returned path may not
 * exist.
 */
#include "app/DefaultPaths.h"

#include <cstdlib>
#include <system_error>

namespace Velmora::App {

namespace {

constexpr const char* BuildFile = "build.json";
// From the program's folder to the content that `cmake --install` puts beside it (set by the build).
constexpr const char* InstalledContent = VELMORA_INSTALLED_CONTENT;

// An unset and an empty variable both give an empty path, so callers have one case to test.
std::filesystem::path Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path DefaultPaths::DataDirectory() {
    // A relative value such as "data" is passed over, as is an empty one, and HOME is tried next.
    if (const std::filesystem::path xdg = Environment("XDG_DATA_HOME"); xdg.is_absolute())
        return xdg / "velmora";
    if (const std::filesystem::path home = Environment("HOME"); !home.empty())
        return home / ".local" / "share" / "velmora";
    return "velmora-data";
}

std::filesystem::path DefaultPaths::ContentDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "content";
    // Folds the ".." away by text alone: /opt/bin with ../share becomes /opt/share.
    const std::filesystem::path installed = (executable.parent_path() / InstalledContent).lexically_normal();
    if (std::filesystem::is_regular_file(installed / BuildFile, error))
        return installed;
    if (std::filesystem::path found = FindContentFrom(executable.parent_path()); !found.empty())
        return found;
    return "content";
}

std::filesystem::path DefaultPaths::FindContentFrom(std::filesystem::path folder) {
    std::error_code error;
    while (!folder.empty()) {
        const std::filesystem::path content = folder / "content";
        if (std::filesystem::is_regular_file(content / BuildFile, error))
            return content;
        // The root is its own parent, so without this stop the loop would never end there.
        if (folder == folder.parent_path())
            break;
        folder = folder.parent_path();
    }
    return {};
}

} // namespace Velmora::App
