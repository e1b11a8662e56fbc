// A grid places its active child widgets in cells from its top-left corner, row after row, and keeps
// doing so as children come and go; a grid without columns is a content error.
#include "engine/ui/GridLayout.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/JsonFields.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

class GridLayoutTest : public ::testing::Test {
protected:
    GridLayoutTest() {
        Engine::RegisterUiTypes(runtime.types());
        Engine::GameObject& root = runtime.CreateObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        panel = &runtime.CreateObject("Panel", &root).AddComponent<Engine::Image>();
        panel->SetAnchor({0.0f, 0.0f});
        panel->SetPivot({0.0f, 0.0f});
        panel->SetSize({1000.0f, 500.0f});
        grid = &panel->gameObject().AddComponent<Engine::GridLayout>();
    }

    Engine::Button& AddButton() {
        return runtime.CreateObject("Button", &panel->gameObject()).AddComponent<Engine::Button>();
    }

    Engine::Runtime runtime;
    Engine::Image* panel = nullptr;
    Engine::GridLayout* grid = nullptr;
};

TEST_F(GridLayoutTest, PlacesActiveChildrenInRowsOfCellsFromTheTopLeft) {
    FillFields(*grid,
               {{"cellSize", {400, 100}}, {"spacing", {20, 30}}, {"padding", {10, 10}}, {"columns", 2}});
    Engine::Button& first = AddButton();
    Engine::Button& hidden = AddButton();
    hidden.gameObject().SetActive(false);
    Engine::Button& second = AddButton();
    Engine::Button& third = AddButton();
    runtime.Frame(1.0f / 60.0f);

    EXPECT_EQ(first.canvasRect(), (Engine::UiRect{{10, 390}, {410, 490}}));
    EXPECT_EQ(second.canvasRect(), (Engine::UiRect{{430, 390}, {830, 490}}));
    EXPECT_EQ(third.canvasRect(), (Engine::UiRect{{10, 260}, {410, 360}}));

    // A child shown again takes its cell in child order from the next frame on.
    hidden.gameObject().SetActive(true);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(hidden.canvasRect(), (Engine::UiRect{{430, 390}, {830, 490}}));
    EXPECT_EQ(third.canvasRect(), (Engine::UiRect{{430, 260}, {830, 360}}));
}

TEST_F(GridLayoutTest, AGridWithoutColumnsIsAContentError) {
    FillFields(*grid, {{"columns", 0}});
    EXPECT_EQ(Engine::FaultsText(grid->type().Check(*grid, runtime.types())),
              "columns: must be at least 1, found 0");
}

} // namespace
} // namespace EngineTest
