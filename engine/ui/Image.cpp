// Image: its designer fields and the clamping of the fill amount.
#include "engine/ui/Image.h"

#include <cmath>

namespace Engine {

void Image::Describe(TypeBuilder<Image>& type) {
    DescribeWidget(type);
    type.Name("Image")
        .Field("sprite", &Image::sprite_)
        .Field("fillAmount", &Image::fillAmount_, Within(0.0, 1.0))
        .Field("fillMethod", &Image::fillMethod_);
}

void Image::SetFillAmount(float fillAmount) {
    fillAmount_ = std::isnan(fillAmount) ? 0.0f : Math::Clamp01(fillAmount);
}

void Image::OnCreate() {
    SetFillAmount(fillAmount_);
}

} // namespace Engine
