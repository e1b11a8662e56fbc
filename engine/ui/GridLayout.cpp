/*
 * Turns child order into cell positions, counting only active children that have a widget, and
 * overwrites the anchor, pivot, size and position of each on every call.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

#include <fmt/format.h>

namespace Engine {

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
    type.Name("GridLayout")
        .Field("cellSize", &GridLayout::cellSize_, NonNegative)
        .Field("spacing", &GridLayout::spacing_)
        .Field("padding", &GridLayout::padding_)
        .Field("columns", &GridLayout::columns_, AtLeast(1));
}

void GridLayout::Arrange() {
    const Vector2 pitch = cellSize_ + spacing_;
    int cell = 0;
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject& child = gameObject().GetChild(i);
        Widget* widget = child.GetComponent<Widget>();
        if (widget == nullptr || !child.activeSelf())
            continue;
        // With 3 columns, cell 4 falls in column 1 of row 1. The described minimum of one column
        // keeps the division valid.
        const int column = cell % columns_;
        const int row = cell / columns_;
        widget->SetAnchor({0.0f, 1.0f});
        widget->SetPivot({0.0f, 1.0f});
        widget->SetSize(cellSize_);
        // Y is negated because rows run downwards from the top-left anchor.
        widget->SetPosition({padding_.x + static_cast<float>(column) * pitch.x,
                             -(padding_.y + static_cast<float>(row) * pitch.y)});
        ++cell;
    }
}

} // namespace Engine
