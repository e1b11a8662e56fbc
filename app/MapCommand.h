// MapCommand: `velmora map`. Draws a level's plan as its scene holds it (LevelPlan) into a PNG or SVG
// picture; with runs, the autopilot plays the level at a few skills and the picture shows the path of
// each and where it was hit, boosted and caught, as the level's record tells.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace Velmora::App {

struct MapOptions {
    std::filesystem::path contentDirectory;
    // The level's scene; empty for the first of the level list.
    std::string level;
    // FILE.png or FILE.svg.
    std::filesystem::path out;
    bool runs = false;
    std::vector<float> skills = {0.25f, 0.5f, 0.75f, 1.0f};
    std::uint64_t seed = 1;
};

class MapCommand {
public:
    // Writes the picture and says so on `out`; problems go to `err`. Returns UsageError for a picture
    // that is neither .png nor .svg or a level the list does not hold, ContentError for content that
    // does not check, RunFailed when the level cannot be loaded or the picture cannot be written,
    // else Complete.
    static int Run(const MapOptions& options, std::ostream& out, std::ostream& err);

    // Whether this velmora was built with the map's drawing library.
    static bool DrawingBuilt();
};

} // namespace Velmora::App
