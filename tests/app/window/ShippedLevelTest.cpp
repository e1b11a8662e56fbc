// The shipped game in the window: its first level, started from the boot scene as a player starts
// it, a few seconds after the intro.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/app/window/WindowFixture.h"

namespace WindowTest {
namespace {

using Action = Velmora::App::WindowFrontEnd::MouseAction;

class ShippedLevelTest : public WindowFixture {
protected:
    std::filesystem::path Content() const override { return Fixtures() / "../../../../content"; }
};

TEST_F(ShippedLevelTest, LevelOneShowsTheRunnerNearTheBottomCentreTheTrackAndTheHud) {
    RunUntilScene("Level1", 15.0f);
    Run(4.0f);
    const Velmora::App::Screenshot shot = window->Capture();

    Engine::GameObject* top = Find("Runner/Figure/Hips/Spine");
    ASSERT_NE(top, nullptr);
    EXPECT_GT(CountShaded(shot, {0.35f, 0.45f, 0.65f, 0.85f}, top->GetComponent<Engine::Shape>()->color()),
              300);
    // The track comes in tiles of two shades.
    int track = 0;
    for (const char* tile : {"Track/Tile0", "Track/Tile1"}) {
        ASSERT_NE(Find(tile), nullptr);
        track +=
            CountShaded(shot, {0.0f, 0.5f, 1.0f, 1.0f}, Find(tile)->GetComponent<Engine::Shape>()->color());
    }
    EXPECT_GT(track, shot.width * shot.height / 8);
    EXPECT_GT(WidgetPixels(), 5000);
}

// Her clips pose her body in the window: the legs swing as she runs.
TEST_F(ShippedLevelTest, TheRunnersLegsSwingAsSheRuns) {
    RunUntilScene("Level1", 15.0f);
    Run(1.0f);
    Engine::GameObject* leg = Find("Runner/Figure/Hips/LeftUpperLeg");
    ASSERT_NE(leg, nullptr);
    float lowest = 360.0f, highest = -360.0f;
    for (int frame = 0; frame < 40; ++frame) {
        Run(Frame);
        const float pitch = leg->transform().localEulerAngles().x;
        const float signedPitch = pitch > 180.0f ? pitch - 360.0f : pitch;
        lowest = std::min(lowest, signedPitch);
        highest = std::max(highest, signedPitch);
    }
    EXPECT_LT(lowest, -30.0f) << "forward";
    EXPECT_GT(highest, 30.0f) << "and back";
}

TEST_F(ShippedLevelTest, TheDebugMenuOpensOverTheLevel) {
    RunUntilScene("Level1", 15.0f);
    const int levelOnly = WidgetPixels();
    window->OpenDebugMenu();
    Run(0.2f);
    EXPECT_GT(WidgetPixels(), levelOnly + 720 * 1280 / 2);
}

// The end of the first level as a player reaches it, without the minute of running that leads there:
// the runner is put just before the finish once the intro is over.
TEST_F(ShippedLevelTest, TheWinScreenShowsItsCoinsAndButtonsAndItsClaimLoadsTheNextLevel) {
    RunUntilScene("Level1", 15.0f);
    Run(3.5f);
    Engine::GameObject* runner = Find("Runner");
    Engine::GameObject* finish = Find("FinishLine");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(finish, nullptr);
    runner->transform().SetPosition(finish->transform().position() - Engine::Vector3(0.0f, 0.0f, 12.0f));

    Engine::Button* claim = nullptr;
    for (float waited = 0.0f; waited < 30.0f && (claim == nullptr || !claim->acceptsInput());
         waited += Frame) {
        ASSERT_TRUE(window->Frame(Frame));
        Engine::GameObject* button = Find("WinMenu/ClaimButton");
        claim = button != nullptr ? button->GetComponent<Engine::Button>() : nullptr;
    }
    ASSERT_NE(claim, nullptr) << "no win screen";
    ASSERT_TRUE(claim->acceptsInput());
    Engine::GameObject* coins = Find("WinMenu/CoinCounter/ScoreText");
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->GetComponent<Engine::Text>()->text().empty());

    const Velmora::App::Screenshot shot = window->Capture();
    const Engine::UiRect rect = claim->canvasRect();
    const Region button{rect.min.x / 1080.0f, 1.0f - rect.max.y / 1920.0f, rect.max.x / 1080.0f,
                        1.0f - rect.min.y / 1920.0f};
    const glm::vec3 color(claim->color());
    int onButton = 0;
    ForEachPixel(shot, button, [&](glm::vec3 pixel) { onButton += glm::length(pixel - color) < 0.05f; });
    EXPECT_GT(onButton, 2000);
    EXPECT_GT(WidgetPixels(), shot.width * shot.height / 2);

    Mouse(Action::Press, rect.center());
    Run(0.05f);
    Mouse(Action::Release, rect.center());
    RunUntilScene("Level2", 15.0f);
}

} // namespace
} // namespace WindowTest
