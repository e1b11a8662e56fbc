// The autopilot's skill on the shipped levels, each played directly by its index as a player who
// picks it would: the levels won rise with the skill, a beginner (skill 0) loses nearly all of them
// and the best (skill 1) wins all of them, on each seed.
#include "app/Autopilot.h"

#include "app/HeadlessDriver.h"
#include "game/GameRuntime.h"
#include "game/LevelSystem/LevelList.h"
#include "tests/app/AppTestSupport.h"

#include <gmock/gmock.h>

namespace {

using namespace AppTest;

class LevelEnd : public Velmora::App::RunObserver {
public:
    void OnEvent(const Velmora::App::RunEvent& event) override {
        if (event.kind == Velmora::App::RunEvent::Kind::LevelEnd)
            rank = event.rank;
    }
    void OnStatus(const Velmora::App::RunStatus&) override {}

    int rank = 0;
};

// Plays every shipped level once at `skill` on `seed`; how many were won.
int LevelsWon(float skill, std::uint64_t seed) {
    int won = 0;
    for (int level = 0; level < ShippedLevelCount(); ++level) {
        Quenwick::Velmora::GameRuntimeOptions options;
        options.contentDirectory = ShippedContent();
        options.seed = seed;
        auto opened = Quenwick::Velmora::GameRuntime::Open(std::move(options));
        EXPECT_TRUE(opened.ok());
        if (!opened.ok())
            return won;
        Quenwick::Velmora::GameRuntime& game = *opened.value;
        Quenwick::Velmora::LevelSystem::LevelList::Instance().SetIndex(level);
        game.runtime().input().SetSource(
            std::make_shared<Velmora::App::Autopilot>(game.runtime(), skill, seed));
        LevelEnd end;
        Velmora::App::HeadlessDriver driver(game, end, {1, false});
        EXPECT_EQ(driver.Run(), "");
        won += end.rank > 0 ? 1 : 0;
    }
    return won;
}

TEST(Autopilot, LevelsWonRiseWithSkillFromNearlyNoneToAll) {
    for (const std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        const int beginner = LevelsWon(0.0f, seed);
        const int middling = LevelsWon(0.5f, seed);
        const int best = LevelsWon(1.0f, seed);
        EXPECT_LE(beginner, 1);
        EXPECT_GT(middling, beginner);
        EXPECT_GT(best, middling);
        EXPECT_EQ(best, ShippedLevelCount());
    }
}

} // namespace
