// UiSprites: the pictures that images name, drawn as shapes into the image's rectangle. The content
// carries no picture files, only names; an image whose sprite is not one of these is drawn as its
// plain rectangle.
//   "Star"    a five-pointed star
//   "Coin"    a gold coin with a rim and a ring on its face
//   "Circle"  a disc
//   "Panel"   a rectangle with round corners
#pragma once

#include "app/frontend/UiDrawList.h"

#include <string_view>

namespace Velmora::App {

// Draws sprite `name` filling the rectangle `min`..`max` (drawable pixels) in `color`; false, having
// drawn nothing, when there is no sprite of that name.
bool DrawSprite(UiDrawList& list, std::string_view name, Engine::Vector2 min, Engine::Vector2 max,
                const glm::vec4& color);

} // namespace Velmora::App
