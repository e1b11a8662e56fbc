// Canvas: the root of a tree of widgets. Every widget is laid out on one 1080 x 1920 portrait canvas;
// the front end draws canvases by their sort order, lower first, so a higher one covers the others.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas : public Component {
public:
    static constexpr float Width = 1080.0f;
    static constexpr float Height = 1920.0f;

    static void Describe(TypeBuilder<Canvas>& type);

    // The whole canvas, which widgets without a widget above them are laid out in.
    static UiRect FullRect() { return {Vector2(0.0f), Vector2(Width, Height)}; }

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int sortOrder) { sortOrder_ = sortOrder; }
    // Drawn over the scene in screen space; false places the canvas in the world at its transform.
    bool screenSpace() const { return screenSpace_; }
    void SetScreenSpace(bool screenSpace) { screenSpace_ = screenSpace; }

private:
    int sortOrder_ = 0;
    bool screenSpace_ = true;
};

} // namespace Engine
