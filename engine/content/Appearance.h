// Appearance: how the front ends dress an object: a template of shapes, such as a character's body
// with the joints its clips move, that they copy below the object the first time they draw it.
// Headless runs draw nothing, so they never build what only the eye needs, and scenes stay small.
// The game never reads what a copy holds; content refers only to objects outside it.
#pragma once

#include "engine/content/Template.h"
#include "engine/core/Component.h"

namespace Engine {

class Appearance : public Component {
public:
    static void Describe(TypeBuilder<Appearance>& type);

    const Ref<Template>& look() const { return look_; }
    // Copies the look below the object, the first time only; true when it made the copy now. Not
    // while the engine delivers hooks: the front ends call it between frames.
    bool Realize();
    bool realized() const { return realized_; }

private:
    Ref<Template> look_;
    bool realized_ = false;
};

} // namespace Engine
