// MapPainter: draws a LevelPlan as a top-down picture, PNG or SVG by the file's name, through cairo.
// The track runs left to right in rows, its start at the top left, at one scale in both directions, so
// that distances and angles on the picture are true; the runner's right is down the page. Each kind of
// element has its colour, trigger volumes are drawn translucent over the solid bodies, opponents'
// splines are dashed, a distance scale from the runner's start runs along each row, and a legend
// below names what the level holds. Runs, if any, are drawn over it all, each skill in its colour,
// with a cross where the runner was hit, a triangle where she was boosted and a ring where she was
// caught. It is a module of the program's, so that only `velmora map` loads cairo.
#pragma once

#include "app/LevelPlan.h"
#include "app/LevelRun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Velmora::App {

// One autopilot run of the level to draw over its plan.
struct MapRun {
    float skill = 1.0f;
    LevelRunResult result;
};

class MapPainter {
public:
    // Writes the picture of `plan` with `runs` over it to `file` (.png or .svg); empty when it was
    // written, else what went wrong.
    static std::string Write(const LevelPlan& plan, const std::vector<MapRun>& runs,
                             const std::filesystem::path& file);
};

// MapPainter as its module gives it to the program that loaded it.
struct MapModule {
    // The name of the module's exported function (below).
    static constexpr const char* Entry = "VelmoraMapModule";

    std::string (*write)(const LevelPlan& plan, const std::vector<MapRun>& runs,
                         const std::filesystem::path& file);
};

} // namespace Velmora::App

// The module's one exported function, by the name the program looks for.
extern "C" const Velmora::App::MapModule* VelmoraMapModule();
