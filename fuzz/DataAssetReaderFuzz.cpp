// The data asset reader, through the resources as the game loads them: an input is a file under
// Resources/ in a copy of the content ({"type": "Name", "fields": {...}}, or a template), read with
// every game type registered. It loads or fails with errors, and nothing crashes, leaks or breaks a
// sanitizer's rule on the way.
#include "engine/content/Resources.h"
#include "fuzz/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static VelmoraFuzz::FuzzGame game;
    game.content().Write("Resources/Fuzz.json", {data, size});
    // A fresh cache each time, so that the file is read again.
    Engine::Resources resources(game.runtime(), game.root());
    std::vector<std::string> errors;
    resources.FindAsset("Resources/Fuzz.json", errors);
    return 0;
}
