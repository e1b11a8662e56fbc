// The game's types registered in one runtime, and a copy of the repository's content opened as the
// root of its assets, both made once for a fuzz target's process: a target writes each input into
// the copy and reads it through fresh resources, as the game would.
#pragma once

#include "engine/content/ContentRoot.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzContent.h"
#include "game/GameRuntime.h"

#include <cstdlib>
#include <memory>

namespace VelmoraFuzz {

class FuzzGame {
public:
    FuzzGame() {
        Quenwick::Velmora::GameRuntime::RegisterAllTypes(runtime_.types());
        auto opened = Engine::ContentRoot::Open(content_.root());
        // The copy of the shipped content always opens; if it did not, no input could be read at all.
        if (!opened.ok())
            std::abort();
        root_ = std::move(opened.value);
    }

    const FuzzContent& content() const { return content_; }
    Engine::Runtime& runtime() { return runtime_; }
    const Engine::ContentRoot& root() const { return *root_; }

private:
    FuzzContent content_;
    Engine::Runtime runtime_;
    std::unique_ptr<Engine::ContentRoot> root_;
};

} // namespace VelmoraFuzz
