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
// `runtime` must have every component, data asset type and file loader registered; call it outside
// hooks.
std::vector<std::string> CheckContent(Runtime& runtime, const std::filesystem::path& directory);

} // namespace Engine
