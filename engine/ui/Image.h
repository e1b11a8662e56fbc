// Image: a sprite or a plain coloured rectangle, drawn partly filled when its fill amount is below
// one (progress bars, radial timers). The fill amount stays in 0..1 however it is set, from content
// or from code, so the front end never draws outside the widget.
#pragma once

#include "engine/ui/Widget.h"

#include <array>
#include <string>

namespace Engine {

enum class ImageFillMethod { Horizontal, Vertical, Radial };

template <>
inline constexpr std::array EnumNames<ImageFillMethod> = {EnumEntry{"Horizontal", 0},
                                                          EnumEntry{"Vertical", 1}, EnumEntry{"Radial", 2}};

class Image : public Widget {
public:
    static void Describe(TypeBuilder<Image>& type);

    // The sprite's content name; empty draws a plain rectangle in the widget's colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float fillAmount);
    ImageFillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(ImageFillMethod fillMethod) { fillMethod_ = fillMethod; }

    // Clamps a fill amount that content set out of range.
    void OnCreate() override;

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
    ImageFillMethod fillMethod_ = ImageFillMethod::Horizontal;
};

} // namespace Engine
