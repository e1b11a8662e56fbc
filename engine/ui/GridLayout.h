// GridLayout: lays out the widgets directly below its object in rows of cells, left to right and top
// to bottom from its rectangle's top-left corner, in child order. Menus that make their buttons at run
// time (one per scene of the build, say) need it, as no designer places those.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {

class GridLayout : public Component {
public:
    static void Describe(TypeBuilder<GridLayout>& type);

    // Places every active child widget; inactive children take no cell.
    void Arrange();

    // Every frame, so that children added or shown since are placed before they are drawn.
    void OnFrame() override { Arrange(); }

private:
    // Canvas pixels.
    Vector2 cellSize_{200.0f, 100.0f};
    Vector2 spacing_{0.0f};
    Vector2 padding_{0.0f};
    int columns_ = 1;
};

} // namespace Engine
