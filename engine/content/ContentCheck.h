// The content check: loads every scene of the build, every other scene, template and data asset
// under the content root and every file that has a loader, as the game would, and gathers every
// error found. Nothing it loads goes live or stays cached.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// Every error of the content at `directory`, one a line, in file order (build.json first, then the
// build's scenes in build order, then the other files by path); empty when the content is sound.
// Each scene file is also held to the scene rules of `runtime`'s types. `runtime` must have every
// component, data asset type, file loader and scene rule registered; call it outside hooks.
std::vector<std::string> CheckContent(Runtime& runtime, const std::filesystem::path& directory);
// The same check of build.json and of just `files` (root-relative paths, in that order), for a
// quick look at the files that have changed: errors that other files would show of them are not
// looked for.
std::vector<std::string> CheckContentFiles(Runtime& runtime, const std::filesystem::path& directory,
                                           const std::vector<std::string>& files);

} // namespace Engine
