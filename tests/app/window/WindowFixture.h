// Test support for the window front end: the game over a small content root of its own, opened in a
// real window (under a virtual display with software OpenGL when there is no screen), driven frame
// by frame with a fixed delta, and a pointer scripted through the window's own event queue.
#pragma once

#include "app/window/WindowFrontEnd.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Shape.h"
#include "game/GameRuntime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace WindowTest {

inline std::filesystem::path Fixtures() {
    const char* source = std::getenv("VELMORA_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests/app/window/fixtures";
}

// Part of a picture, in fractions of its width and height from its top-left corner.
struct Region {
    float left, top, right, bottom;
};

// Calls `visit` with every pixel of `region`, each channel 0..1 as the screen shows it.
template <typename Visit>
void ForEachPixel(const Velmora::App::Screenshot& shot, Region region, Visit visit) {
    for (int y = static_cast<int>(region.top * shot.height);
         y < static_cast<int>(region.bottom * shot.height); ++y)
        for (int x = static_cast<int>(region.left * shot.width);
             x < static_cast<int>(region.right * shot.width); ++x) {
            const std::uint8_t* pixel = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            visit(glm::vec3(pixel[0], pixel[1], pixel[2]) / 255.0f);
        }
}

// A colour as the screen shows it, in the linear light that the scene's shapes are coloured in.
inline glm::vec3 Linear(glm::vec3 shown) {
    auto decode = [](float value) {
        return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
    };
    return {decode(shown.x), decode(shown.y), decode(shown.z)};
}

class WindowFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    // The content the game runs; the fixture's own small one unless a test needs another.
    virtual std::filesystem::path Content() const { return Fixtures(); }

    void SetUp() override {
        Quenwick::Velmora::GameRuntimeOptions options;
        options.contentDirectory = Content();
        auto opened = Quenwick::Velmora::GameRuntime::Open(std::move(options));
        ASSERT_TRUE(opened.ok()) << opened.errors.front();
        game = std::move(opened.value);
        // A fixture that does not load says why in the test's output.
        game->runtime().log().AddSink(std::make_shared<Engine::ConsoleSink>(Engine::LogLevel::Warning));
        game->LoadBootScene();
        std::string error;
        // The size the tests' pictures are measured in, whatever the display.
        Velmora::App::WindowOptions windowOptions;
        windowOptions.width = Velmora::App::WindowOptions::RecordingWidth;
        windowOptions.height = Velmora::App::WindowOptions::RecordingHeight;
        window = Velmora::App::WindowFrontEnd::Open(*game, windowOptions, error);
        ASSERT_NE(window, nullptr) << error;
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i)
            ASSERT_TRUE(window->Frame(Frame));
    }

    // A left-button event at a point of the game's 1080 x 1920 screen, through the window's queue.
    void Mouse(Velmora::App::WindowFrontEnd::MouseAction action, Engine::Vector2 screenPoint) {
        window->QueueMouse(action, screenPoint);
    }

    Engine::GameObject* Find(const std::string& path) {
        Engine::GameObject* found = nullptr;
        game->runtime().activeScene().ForEachObject(
            [&](Engine::GameObject& object) {
                if (object.path() == path)
                    found = &object;
                return found == nullptr;
            },
            false);
        return found;
    }

    // Runs until the active scene is `name`, at most `seconds`.
    void RunUntilScene(const std::string& name, float seconds) {
        const Engine::SceneManager& scenes = Engine::SceneManager::Of(game->runtime());
        for (float waited = 0.0f; scenes.activeSceneName() != name && waited < seconds; waited += Frame)
            ASSERT_TRUE(window->Frame(Frame));
        ASSERT_EQ(scenes.activeSceneName(), name);
    }

    // How many pixels of `region` (fractions of the picture, from its top-left) show `color`
    // (linear) in any light, from shadow to full sun.
    static int CountShaded(const Velmora::App::Screenshot& shot, Region region, const glm::vec4& color) {
        const glm::vec3 base(color);
        int count = 0;
        ForEachPixel(shot, region, [&](glm::vec3 shown) {
            const glm::vec3 pixel = Linear(shown);
            const float k = glm::dot(pixel, base) / std::max(glm::dot(base, base), 1e-6f);
            count += k > 0.3f && k < 1.2f && glm::length(pixel - k * base) < 0.04f * (1.0f + k) ? 1 : 0;
        });
        return count;
    }

    // How many pixels the widgets cover: the picture with and without them, compared.
    int WidgetPixels() {
        const Velmora::App::Screenshot with = window->Capture();
        const Velmora::App::Screenshot without = window->Capture(false);
        int differing = 0;
        for (std::size_t i = 0; i < with.pixels.size(); i += 4) {
            int difference = 0;
            for (std::size_t channel = 0; channel < 3; ++channel)
                difference += std::abs(with.pixels[i + channel] - without.pixels[i + channel]);
            differing += difference > 24 ? 1 : 0;
        }
        return differing;
    }

    // Declared first, so the window closes before the game it draws goes.
    std::unique_ptr<Quenwick::Velmora::GameRuntime> game;
    std::unique_ptr<Velmora::App::WindowFrontEnd> window;
};

} // namespace WindowTest
