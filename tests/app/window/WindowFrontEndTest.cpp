// The window front end on a small level: what a screenshot shows, steering by a mouse drag, and
// clicks on menu buttons, all through the window's real event queue and renderer.
#include "engine/content/SceneManager.h"
#include "engine/ui/Button.h"
#include "tests/app/window/WindowFixture.h"

namespace WindowTest {
namespace {

using Velmora::App::Screenshot;
using Action = Velmora::App::WindowFrontEnd::MouseAction;

class WindowFrontEndTest : public WindowFixture {};

TEST_F(WindowFrontEndTest, ScreenshotOfARunningLevelShowsRunnerTrackAndHud) {
    Run(4.0f);
    const Screenshot shot = window->Capture();
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 1280);

    EXPECT_GT(
        CountShaded(shot, {0.4f, 0.45f, 0.6f, 0.8f}, Find("Runner")->GetComponent<Engine::Shape>()->color()),
        2000);
    EXPECT_GT(
        CountShaded(shot, {0.0f, 0.6f, 1.0f, 1.0f}, Find("Track")->GetComponent<Engine::Shape>()->color()),
        720 * 512 * 8 / 10);
    // The level label, yellow on the HUD's dark panel.
    int label = 0;
    ForEachPixel(shot, {0.0f, 0.0f, 1.0f, 0.2f},
                 [&](glm::vec3 pixel) { label += pixel.x > 0.8f && pixel.y > 0.8f && pixel.z < 0.2f; });
    EXPECT_GT(label, 300);
    EXPECT_GT(WidgetPixels(), 720 * 1280 / 10);
}

TEST_F(WindowFrontEndTest, MouseDragSteersTheRunner) {
    // The runner takes control once the camera's 3-second intro is over.
    Run(3.5f);
    Engine::GameObject* runner = Find("Runner");
    ASSERT_NE(runner, nullptr);
    const float startX = runner->transform().position().x;

    Mouse(Action::Press, {540, 800});
    Run(0.1f);
    for (int step = 1; step <= 10; ++step) {
        Mouse(Action::Move, {540.0f + 30.0f * static_cast<float>(step), 800});
        Run(0.05f);
    }
    Run(0.5f);
    const float draggedX = runner->transform().position().x;
    Mouse(Action::Release, {840, 800});
    Run(0.1f);

    EXPECT_GT(draggedX, startX + 2.0f);
}

TEST_F(WindowFrontEndTest, ClickOnSkipLoadsTheNextLevelOnlyWhileItIsInteractable) {
    struct Case {
        bool interactable;
        const char* sceneAfter;
    };
    for (const Case& c : {Case{true, "Next"}, Case{false, "Menu"}}) {
        SCOPED_TRACE(c.interactable ? "interactable" : "not interactable");
        Engine::SceneManager& scenes = Engine::SceneManager::Of(game->runtime());
        scenes.LoadScene("Menu");
        Run(0.1f);
        Engine::GameObject* skip = Find("LoseMenu/Skip");
        ASSERT_NE(skip, nullptr);
        skip->GetComponent<Engine::Button>()->SetInteractable(c.interactable);
        Run(0.05f);

        const Engine::Vector2 centre = skip->GetComponent<Engine::Button>()->canvasRect().center();
        Mouse(Action::Press, centre);
        Run(0.05f);
        Mouse(Action::Release, centre);
        Run(0.1f);
        EXPECT_EQ(scenes.activeSceneName(), c.sceneAfter);
    }
}

} // namespace
} // namespace WindowTest
