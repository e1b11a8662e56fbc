// The shipped menus as laid out on the 1080 x 1920 canvas that every window size shows whole: each of
// their widgets, shown or kept hidden for later, lies on the canvas, and the end screens, which open
// over the run's HUD, leave every HUD widget clear.
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/ui/Widget.h"
#include "game/GameRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float CanvasWidth = 1080.0f;
constexpr float CanvasHeight = 1920.0f;

struct Placed {
    std::string path;
    Engine::UiRect rect;
};

class ShippedMenuLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quenwick::Velmora::GameRuntimeOptions options;
        const char* source = std::getenv("VELMORA_SOURCE_DIR");
        options.contentDirectory = std::filesystem::path(source != nullptr ? source : ".") / "content";
        auto opened = Quenwick::Velmora::GameRuntime::Open(std::move(options));
        ASSERT_TRUE(opened.ok()) << opened.errors.front();
        game = std::move(opened.value);
    }

    // Every widget of the menu made from `templatePath`, the hidden ones included.
    std::vector<Placed> Widgets(const std::string& templatePath) {
        std::vector<std::string> errors;
        auto* menu = dynamic_cast<Engine::Template*>(
            Engine::Resources::Of(game->runtime()).FindAsset(templatePath, errors));
        EXPECT_NE(menu, nullptr) << templatePath;
        std::vector<Placed> placed;
        if (menu != nullptr)
            Collect(Engine::Instantiate(*menu), placed);
        return placed;
    }

    static void Collect(Engine::GameObject& object, std::vector<Placed>& placed) {
        for (const Engine::Widget* widget : object.GetComponents<Engine::Widget>())
            placed.push_back({object.path(), widget->canvasRect()});
        for (std::size_t i = 0; i < object.childCount(); ++i)
            Collect(object.GetChild(i), placed);
    }

    static bool Overlap(const Engine::UiRect& a, const Engine::UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    std::unique_ptr<Quenwick::Velmora::GameRuntime> game;
};

TEST_F(ShippedMenuLayoutTest, EveryWidgetOfEveryMenuLiesOnTheCanvas) {
    for (const char* menu : {"Templates/UI/Hud.json", "Templates/UI/WinMenu.json",
                             "Templates/UI/LoseMenu.json", "Templates/UI/DebugMenu.json"})
        for (const Placed& widget : Widgets(menu)) {
            SCOPED_TRACE(widget.path);
            EXPECT_GE(widget.rect.min.x, 0.0f);
            EXPECT_GE(widget.rect.min.y, 0.0f);
            EXPECT_LE(widget.rect.max.x, CanvasWidth);
            EXPECT_LE(widget.rect.max.y, CanvasHeight);
        }
}

TEST_F(ShippedMenuLayoutTest, TheEndScreensLeaveTheHudClear) {
    const std::vector<Placed> hud = Widgets("Templates/UI/Hud.json");
    ASSERT_FALSE(hud.empty());
    for (const char* screen : {"Templates/UI/WinMenu.json", "Templates/UI/LoseMenu.json"})
        for (const Placed& widget : Widgets(screen)) {
            // The backdrop dims the whole level, HUD and all, under the screen.
            if (widget.rect.size() == Engine::Vector2(CanvasWidth, CanvasHeight))
                continue;
            for (const Placed& shown : hud)
                EXPECT_FALSE(Overlap(widget.rect, shown.rect)) << widget.path << " lies over " << shown.path;
        }
}

} // namespace
