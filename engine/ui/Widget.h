// Widget: the base of every UI element, with its rectangle and colour. A widget is laid out inside the
// rectangle of the nearest widget above it in the hierarchy, or inside the whole canvas, so a panel
// moves its children with it. The front end draws widgets; headless runs and tests only read them.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;

class Widget : public Component {
public:
    // The point of the parent rectangle, 0..1 on each axis, that `position` is measured from.
    Vector2 anchor() const { return anchor_; }
    // Canvas pixels from the anchor to this widget's pivot.
    Vector2 position() const { return position_; }
    // Canvas pixels.
    Vector2 size() const { return size_; }
    // The point of this widget's own rectangle, 0..1 on each axis, that sits at `position`.
    Vector2 pivot() const { return pivot_; }
    const glm::vec4& color() const { return color_; }

    void SetAnchor(const Vector2& anchor) { anchor_ = anchor; }
    void SetPosition(const Vector2& position) { position_ = position; }
    void SetSize(const Vector2& size) { size_ = size; }
    void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    // Where the widget lies on the canvas, after the layout of the widgets above it.
    UiRect canvasRect() const;
    // The canvas above this widget, or nullptr when there is none.
    Canvas* canvas() const;

protected:
    Widget() = default;

    // Adds the rectangle and colour fields to the description of a widget type.
    template <typename T>
    static void DescribeWidget(TypeBuilder<T>& type) {
        type.Field("anchor", static_cast<Vector2 T::*>(&Widget::anchor_), Within(0.0, 1.0))
            .Field("position", static_cast<Vector2 T::*>(&Widget::position_))
            .Field("size", static_cast<Vector2 T::*>(&Widget::size_), NonNegative)
            .Field("pivot", static_cast<Vector2 T::*>(&Widget::pivot_), Within(0.0, 1.0))
            .Field("color", static_cast<glm::vec4 T::*>(&Widget::color_), Within(0.0, 1.0));
    }

private:
    UiRect ParentRect() const;

    Vector2 anchor_{0.5f};
    Vector2 position_{0.0f};
    Vector2 size_{100.0f};
    Vector2 pivot_{0.5f};
    glm::vec4 color_{1.0f};
};

} // namespace Engine
