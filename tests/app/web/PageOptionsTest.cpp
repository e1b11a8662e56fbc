// The page's options from its address: what a link or a test asks for, with anything that does not
// read left at its default, so an edited address still plays.
#include "app/web/PageOptions.h"

#include <gtest/gtest.h>

namespace {

using Velmora::App::PageOptions;
using Velmora::App::ReadPageOptions;

TEST(PageOptions, ReadsTheQueryAndKeepsDefaultsForWhatDoesNotRead) {
    struct Case {
        const char* query;
        PageOptions expected;
    };
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?autopilot", {.autopilot = true}},
        {"?autopilot=1", {.autopilot = true}},
        {"?autopilot=0", {.autopilot = false}},
        {"autopilot&seed=7&speed=4&skill=0.25", {.autopilot = true, .skill = 0.25f, .seed = 7, .speed = 4}},
        {"?seed=12abc&speed=&skill=nan", {}},
        {"?seed=-3&skill=inf", {}},
        {"?speed=1000&skill=2", {.skill = 1.0f, .speed = 16}},
        {"?speed=0&skill=-1", {.skill = 0.0f, .speed = 1}},
        {"?colour=red&&seed=2", {.seed = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const PageOptions options = ReadPageOptions(c.query);
        EXPECT_EQ(options.autopilot, c.expected.autopilot);
        EXPECT_EQ(options.skill, c.expected.skill);
        EXPECT_EQ(options.seed, c.expected.seed);
        EXPECT_EQ(options.speed, c.expected.speed);
    }
}

} // namespace
