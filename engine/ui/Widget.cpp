// Widget: layout of its rectangle inside its parent's.
#include "engine/ui/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

// Works out a widget's canvas rectangle afresh on each call: canvasRect and ParentRect call each
// other up the hierarchy until no widget is left above.
UiRect Widget::canvasRect() const {
    const UiRect parent = ParentRect();
    const Vector2 anchorPoint = parent.min + anchor_ * parent.size();
    // On one axis, parent 0 to 200, anchor 0.5, position 10, size 100 and pivot 0.5 give 60 to
    // 160.
    const Vector2 min = anchorPoint + position_ - pivot_ * size_;
    return {min, min + size_};
}

Canvas* Widget::canvas() const {
    return GetComponentInParent<Canvas>();
}

UiRect Widget::ParentRect() const {
    const GameObject* parent = gameObject().parent();
    const Widget* above = parent == nullptr ? nullptr : parent->GetComponentInParent<Widget>();
    return above == nullptr ? Canvas::FullRect() : above->canvasRect();
}

} // namespace Engine
