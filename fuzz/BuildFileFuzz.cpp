// The build file's reader and the project settings the game takes from it: an input is build.json
// in a copy of the content, opened as the game opens its content. It opens or fails with errors, and
// nothing crashes, leaks or breaks a sanitizer's rule on the way.
#include "fuzz/FuzzContent.h"
#include "game/GameRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const VelmoraFuzz::FuzzContent content;
    content.Write("build.json", {data, size});
    Quenwick::Velmora::GameRuntimeOptions options;
    options.contentDirectory = content.root();
    Quenwick::Velmora::GameRuntime::Open(std::move(options));
    return 0;
}
