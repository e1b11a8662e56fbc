// Scaled levels for the benchmarks, made from the shipped ones so that nothing large is kept in the
// repository: a copy of the content folder whose level scenes carry more of what stands on the
// track. A frame's cost should follow what is near the runner, so these show whether it does.
#pragma once

#include <filesystem>
#include <string>

namespace Bench {

enum class Scaling {
    // The track elements repeated `factor` times along the track, the finish moved to the end of
    // the last repetition: a level `factor` times as long.
    Tiled,
    // `factor` - 1 copies of every track element beside the track, far outside the side limits,
    // where nothing of the run reaches them: `factor` times the objects, the same run.
    Beside,
};

// A copy of `content` in a new temporary folder with every level scaled; the caller removes it.
// Empty, with `error` set, when it cannot be made.
std::filesystem::path WriteScaledContent(const std::filesystem::path& content, Scaling scaling, int factor,
                                         std::string& error);

} // namespace Bench
