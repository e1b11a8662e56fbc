// UiSprites: each sprite from the draw list's filled paths and rings.
#include "app/frontend/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Velmora::App {

namespace {

using Engine::Vector2;

constexpr float Pi = 3.14159265358979f;
// The star's inner corners, as a share of its points' reach.
constexpr float StarWaist = 0.45f;

glm::vec4 Shade(const glm::vec4& color, float amount) {
    return {glm::vec3(color) * amount, color.w};
}

glm::vec4 Lighten(const glm::vec4& color, float amount) {
    return {glm::mix(glm::vec3(color), glm::vec3(1.0f), amount), color.w};
}

// Point up: five kites from the centre, each a point and the two inner corners beside it, so that
// every piece is convex.
void Star(UiDrawList& list, Vector2 centre, float radius, const glm::vec4& color) {
    auto at = [&](float turns, float reach) {
        const float angle = -Pi / 2 + 2 * Pi * turns;
        return centre + radius * reach * Vector2(std::cos(angle), std::sin(angle));
    };
    const UiColor fill = ScreenColor(color);
    for (int point = 0; point < 5; ++point) {
        const float turns = static_cast<float>(point) / 5.0f;
        list.AddConvexPolyFilled(
            {centre, at(turns - 0.1f, StarWaist), at(turns, 1.0f), at(turns + 0.1f, StarWaist)}, fill);
    }
}

void Coin(UiDrawList& list, Vector2 centre, float radius, const glm::vec4& color) {
    list.AddCircleFilled(centre, radius, ScreenColor(Shade(color, 0.72f)));
    list.AddCircleFilled(centre, radius * 0.84f, ScreenColor(color));
    list.AddCircle(centre, radius * 0.6f, ScreenColor(Shade(color, 0.8f)), std::max(1.0f, radius * 0.09f));
    // A glint, up and to the left, where the light falls.
    list.AddCircleFilled(centre + Vector2(-0.38f, -0.38f) * radius, radius * 0.13f,
                         ScreenColor(Lighten(color, 0.7f)));
}

} // namespace

bool DrawSprite(UiDrawList& list, std::string_view name, Vector2 min, Vector2 max, const glm::vec4& color) {
    const Vector2 centre = (min + max) * 0.5f;
    const float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
    if (name == "Star")
        Star(list, centre, radius, color);
    else if (name == "Coin")
        Coin(list, centre, radius, color);
    else if (name == "Circle")
        list.AddCircleFilled(centre, radius, ScreenColor(color));
    else if (name == "Panel")
        list.AddRectFilled(min, max, ScreenColor(color), radius * 0.35f);
    else
        return false;
    return true;
}

} // namespace Velmora::App
