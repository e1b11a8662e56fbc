// The game's runtime takes its project settings from build.json, and refuses settings it cannot use
// with the line that names them, before any scene is loaded.
#include "game/GameRuntime.h"

#include "engine/physics/Physics.h"
#include "tests/game/Utilities/TemporaryContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Quenwick::Velmora::GameRuntime;
using Quenwick::Velmora::GameRuntimeOptions;
using ::testing::Contains;
using ::testing::ElementsAre;

// Opens a runtime over a temporary content directory whose build.json carries the settings under
// test, then inspects the returned result: its value on success, its error list on failure. The
// settings text is spliced in unquoted, so it must be one complete JSON value. The second test
// also feeds the same directory to CheckContent, which has to report the message that Open gave.
Engine::LoadResult<std::unique_ptr<GameRuntime>> OpenWithSettings(const GameTest::TemporaryContent& content,
                                                                  const std::string& settings) {
    content.Write("build.json", R"({"scenes": ["Scenes/Boot.json"], "settings": )" + settings + "}");
    GameRuntimeOptions options;
    options.contentDirectory = content.directory();
    return GameRuntime::Open(std::move(options));
}

TEST(GameRuntimeTest, PhysicsTakesTheProjectSettings) {
    GameTest::TemporaryContent content;
    auto game = OpenWithSettings(
        content,
        R"({"physics": {"gravity": [0, -20, 0], "ignoredLayerPairs": [{"layerA": 8, "layerB": 9}]}})");
    ASSERT_TRUE(game.ok()) << game.errors.front();
    const Engine::PhysicsSettings& settings = Engine::Physics::Of(game.value->runtime()).settings();
    EXPECT_EQ(settings.gravity.y, -20.0f);
    // The size is asserted first because indexing an empty list on the next line would be
    // undefined.
    ASSERT_EQ(settings.ignoredLayerPairs.size(), 1u);
    EXPECT_EQ(settings.ignoredLayerPairs[0].layerB, 9);
}

TEST(GameRuntimeTest, UnusableSettingsAreContentErrors) {
    GameTest::TemporaryContent content;
    auto game = OpenWithSettings(content, R"({"physics": {"gravty": [0, -20, 0]}})");
    EXPECT_EQ(game.value, nullptr);
    // ElementsAre allows exactly one error, so a misspelt field must not set off follow-up
    // messages.
    EXPECT_THAT(game.errors,
                ElementsAre(R"(build.json settings "physics": field "gravty": unknown field )"
                            R"((fields: gravity, groundEnabled, groundHeight, ignoredLayerPairs))"));
    EXPECT_THAT(GameRuntime::CheckContent(content.directory()), Contains(game.errors.front()));
}

} // namespace
