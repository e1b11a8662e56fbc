// Widget layout: a widget's rectangle sits in the rectangle of the nearest widget above it, or in the
// whole canvas, by its anchor, position, pivot and size.
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

TEST(UiWidgetTest, NestedWidgetsAreLaidOutInTheirParentsRectangle) {
    Engine::Runtime runtime;
    Engine::GameObject& root = runtime.CreateObject("Canvas");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    // An object without a widget between two widgets does not break the chain.
    Engine::GameObject& group = runtime.CreateObject("Group", &root);
    Engine::Image& panel = runtime.CreateObject("Panel", &group).AddComponent<Engine::Image>();
    panel.SetAnchor({0.0f, 0.0f});
    panel.SetPivot({0.0f, 0.0f});
    panel.SetPosition({10.0f, 20.0f});
    panel.SetSize({400.0f, 200.0f});
    Engine::GameObject& holder = runtime.CreateObject("Holder", &panel.gameObject());
    Engine::Image& badge = runtime.CreateObject("Badge", &holder).AddComponent<Engine::Image>();
    badge.SetAnchor({1.0f, 1.0f});
    badge.SetPivot({1.0f, 1.0f});
    badge.SetPosition({-5.0f, -5.0f});
    badge.SetSize({50.0f, 50.0f});
    Engine::Image& centred = runtime.CreateObject("Centred", &root).AddComponent<Engine::Image>();

    EXPECT_EQ(panel.canvasRect(), (Engine::UiRect{{10, 20}, {410, 220}}));
    EXPECT_EQ(badge.canvasRect(), (Engine::UiRect{{355, 165}, {405, 215}}));
    EXPECT_EQ(centred.canvasRect(), (Engine::UiRect{{490, 910}, {590, 1010}}));
    EXPECT_EQ(badge.canvas(), &canvas);
}

} // namespace
} // namespace EngineTest
