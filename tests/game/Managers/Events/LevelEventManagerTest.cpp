// The level events as both services record them: names, keys, their order and value types read back
// from the shipped analytics file, the outcome told by the rank, and the progress text in the
// device's number culture.
#include "game/Managers/Events/LevelEventManager.h"

#include "engine/analytics/AnalyticsServices.h"
#include "engine/analytics/JsonLinesAnalyticsSink.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Culture.h"
#include "game/Managers/Events/AnalyticsInitialize.h"
#include "game/Utilities/TemporaryContent.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Quenwick::Velmora::Managers::Events {
namespace {

using ::testing::ElementsAre;

// "service event key=type:value ..." with type s (text), i (integer) or f (floating point), in the
// order of the line.
std::string DescribeLine(const std::string& line) {
    const auto event = nlohmann::ordered_json::parse(line);
    std::string text = event["service"].get<std::string>() + " " + event["event"].get<std::string>();
    for (const auto& [key, value] : event["params"].items()) {
        const char* type = value.is_string()           ? "s"
                           : value.is_number_integer() ? "i"
                           : value.is_number_float()   ? "f"
                                                       : "?";
        text += " " + key + "=" + type + ":" + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    return text;
}

std::vector<std::string> ReadAnalyticsFile(const std::filesystem::path& directory) {
    std::vector<std::string> lines;
    std::ifstream file(directory / Engine::JsonLinesAnalyticsSink::FileName);
    for (std::string line; std::getline(file, line);)
        lines.push_back(DescribeLine(line));
    return lines;
}

LevelStatistics Statistics(int rank, float progress) {
    LevelStatistics statistics;
    statistics.positiveActionsCount = 4;
    statistics.negativeActionsCount = 1;
    statistics.playerRank = rank;
    statistics.playTime = 12.5f;
    statistics.progress = progress;
    return statistics;
}

TEST(LevelEventManagerTest, StartAndEndReachBothServicesInOrderWithTheirKeysAndTypes) {
    GameTest::TemporaryContent data;
    Engine::Runtime runtime;
    Engine::InstallJsonLinesAnalytics(runtime, data.directory());
    AnalyticsInitialize::Initialize();

    // Sent before the dependency check has answered: the client holds it until collection is on.
    LevelEventManager::SendStartEvent("1");
    runtime.Frame(1.0f / 60);
    LevelEventManager::SendLoseEvent("3", Statistics(1, 0.5f));
    // The attribution service rounds its copy of the progress; the analytics service gets it whole.
    LevelEventManager::SendLoseEvent("4", Statistics(-1, 1.375f));

    EXPECT_THAT(
        ReadAnalyticsFile(data.directory()),
        ElementsAre("attribution level_start af_level=s:1", "analytics level_start level_name=s:1",
                    "attribution level_end af_level=s:3 af_success=s:Won af_progress=s:0.50",
                    "analytics level_end level_name=s:3 state=s:win play_time=f:12.5 positive_actions=i:4 "
                    "negative_actions=i:1 player_rank=i:1 progress=f:0.5",
                    "attribution level_end af_level=s:4 af_success=s:Lost af_progress=s:1.38",
                    "analytics level_end level_name=s:4 state=s:lose play_time=f:12.5 positive_actions=i:4 "
                    "negative_actions=i:1 player_rank=i:-1 progress=f:1.375"));
}

TEST(LevelEventManagerTest, ProgressIsWrittenWithTwoDecimalsInTheDevicesCultureUnclamped) {
    struct Case {
        const char* locale;
        float progress;
        const char* text;
    };
    const Case cases[] = {
        {"en_US", 0.5f, "0.50"},   {"de_DE", 0.5f, "0,50"},   {"fr_FR", 0.5f, "0,50"},
        {"en_US", 1.234f, "1.23"}, {"de_DE", -0.1f, "-0,10"}, {"en_US", 2.0f, "2.00"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.text);
        Engine::Runtime runtime;
        Engine::Culture::Install(runtime, Engine::Culture::FromLocaleName(row.locale));
        const auto recorded = Engine::InstallRecordingAnalytics(runtime);

        LevelEventManager::SendLoseEvent("1", Statistics(-1, row.progress));

        ASSERT_FALSE(recorded->events().empty());
        const Engine::AnalyticsEvent& attribution = recorded->events().front();
        ASSERT_EQ(attribution.parameters.size(), 3u);
        EXPECT_EQ(attribution.parameters[2], Engine::AnalyticsParameter("af_progress", row.text));
    }
}

} // namespace
} // namespace Quenwick::Velmora::Managers::Events
