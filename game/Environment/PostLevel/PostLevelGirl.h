// PostLevelGirl: marks the girls who slap during the first arrival's post-level show, so that
// scenes and tools can tell them from the other figures at the finish. It has no behaviour.
#pragma once

#include "engine/core/Component.h"

class PostLevelGirl : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<PostLevelGirl>& type) { type.Name("PostLevelGirl"); }
};
