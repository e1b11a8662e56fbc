// The data asset reader, through the resources as the game loads them: an input is a file under
// Resources/ in a copy of the content ({"type": "Name", "fields": {...}}, or a template), read with
// every game type registered. It loads or fails with errors, and nothing crashes, leaks or breaks a
// sanitizer's rule on the way.
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzContent.h"
#include "game/GameRuntime.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const VelmoraFuzz::FuzzContent content;
    static Engine::Runtime runtime;
    static const bool registered = (Quenwick::Velmora::GameRuntime::RegisterAllTypes(runtime.types()), true);
    static const std::unique_ptr<Engine::ContentRoot> root = [] {
        auto opened = Engine::ContentRoot::Open(content.root());
        if (!opened.ok())
            std::abort();
        return std::move(opened.value);
    }();
    (void)registered;
    content.Write("Resources/Fuzz.json", {data, size});
    // A fresh cache each time, so that the file is read again.
    Engine::Resources resources(runtime, *root);
    std::vector<std::string> errors;
    resources.FindAsset("Resources/Fuzz.json", errors);
    return 0;
}
