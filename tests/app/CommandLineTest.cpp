// The command line as a person types it: every usage error is one line naming what is wrong in
// their words (with the nearest right word for a typo) and ends with status 2, and what is right is
// read exactly, up to the ends of each number's range.
#include "app/CommandLine.h"

#include "app/ExitStatus.h"

#include <gmock/gmock.h>
#include <sstream>

namespace {

using ::testing::HasSubstr;
using Velmora::App::Command;
using Velmora::App::CommandLine;

// Feeds argument lists to the parser and checks all it produces: the command, the normal output
// and the error text. A helper catches both streams in strings, so a test makes one call and then
// compares plain values. A table covers the refused inputs, and separate tests cover the accepted
// ranges, the help and version texts, and the word matching behind the "did you mean" hints.
struct Parsed {
    Command command;
    std::string out;
    std::string err;
};

Parsed Parse(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    // The streams hold nothing until this call has written to them, so both strings start empty
    // and are filled afterwards.
    Parsed parsed{CommandLine::Parse(arguments, out, err), {}, {}};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLine, UsageErrorsSayWhatIsWrongAsPeopleWriteIt) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Rows differ by command as well as by option: "--level" is close to an option of play and
    // gets a hint, while "--levels" given to check gets none. The "-3" and "-1" rows show that a
    // value starting with a dash is still read as the option's value. The two seed rows sit just
    // outside the range, at -1 and at one more than the largest unsigned 64-bit number.
    const Case cases[] = {
        {{}, "velmora: give a command: play, check, map or balance"},
        {{"plya"}, "velmora: unknown command \"plya\"; did you mean \"play\"?"},
        {{"fly"}, "velmora: unknown command \"fly\"; the commands are play, check, map and balance"},
        {{"play", "--level", "3"}, "velmora play: unknown option \"--level\"; did you mean \"--levels\"?"},
        {{"check", "--levels=3"}, "velmora check: unknown option \"--levels\""},
        {{"play", "now"}, "velmora play: unexpected argument \"now\""},
        {{"play", "--levels", "0"}, "velmora play: --levels must be 1 or more"},
        {{"play", "--levels", "2.5"}, "velmora play: --levels takes a whole number, not \"2.5\""},
        {{"play", "--frames", "-3"}, "velmora play: --frames must be 1 or more"},
        {{"play", "--picture", "shot.png"},
         "velmora play: --picture takes a frame and a file as N:FILE, not \"shot.png\""},
        {{"play", "--picture", "60:"},
         "velmora play: --picture takes a frame and a file as N:FILE, not \"60:\""},
        {{"play", "--picture", "0:shot.png"}, "velmora play: --picture must be 1 or more"},
        {{"play", "--skill", "abc"}, "velmora play: --skill takes a number from 0 to 1, not \"abc\""},
        {{"play", "--skill", "nan"}, "velmora play: --skill takes a number from 0 to 1, not \"nan\""},
        {{"play", "--skill", "1.5"}, "velmora play: --skill must be from 0 to 1"},
        {{"play", "--seed", "-1"},
         "velmora play: --seed must be a whole number from 0 to 18446744073709551615"},
        {{"play", "--seed", "18446744073709551616"},
         "velmora play: --seed must be 18446744073709551615 or less"},
        {{"play", "--input", "steer.txt", "--skill", "0.5"},
         "velmora play: --input and --skill both steer the runner; give one of them"},
        {{"play", "--headless", "--window"},
         "velmora play: --headless and --window ask for opposite things; give one of them"},
    };
    for (const Case& c : cases) {
        // All rows share the assertions below, so a failure has to print the arguments to show
        // which row it came from.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.command.kind, Command::Kind::Exit);
        EXPECT_EQ(parsed.command.exitStatus, Velmora::App::UsageError);
        // Only the text before the first newline is compared. Without a newline, find gives npos
        // and substr takes the whole text.
        EXPECT_EQ(parsed.err.substr(0, parsed.err.find('\n')), c.message);
        EXPECT_EQ(parsed.out, "");
    }
}

TEST(CommandLine, ReadsEachNumberUpToTheEndsOfItsRange) {
    // Seed and levels take the largest unsigned 64-bit and signed 32-bit values, while skill and
    // frames take their lowest accepted ones, 0 and 1.
    const Parsed parsed = Parse({"play", "--seed", "18446744073709551615", "--skill", "0", "--levels",
                                 "2147483647", "--frames", "1", "--json"});
    // A refused command line stops the test here and prints the parser's own message, rather than
    // failing on each field below.
    ASSERT_EQ(parsed.command.kind, Command::Kind::Play) << parsed.err;
    const Velmora::App::PlayOptions& play = parsed.command.play;
    EXPECT_EQ(play.seed, 18446744073709551615u);
    EXPECT_EQ(play.skill, 0.0f);
    EXPECT_EQ(play.levels, 2147483647);
    EXPECT_EQ(play.frames, 1);
    EXPECT_TRUE(play.json);
    // The option may be repeated, and the pictures keep the order given. The first colon ends the
    // frame number: "120:b:c.png" is frame 120 and file "b:c.png", so a file name may hold colons
    // itself.
    const Parsed pictures = Parse({"play", "--picture", "60:a.png", "--picture", "120:b:c.png"});
    // The size must be asserted first, because indexing element 1 of a shorter list is undefined
    // behaviour.
    ASSERT_EQ(pictures.command.play.pictures.size(), 2u) << pictures.err;
    EXPECT_EQ(pictures.command.play.pictures[1].frame, 120);
    EXPECT_EQ(pictures.command.play.pictures[1].file, "b:c.png");
    // What is not given is left to the mode to choose.
    const Parsed bare = Parse({"play"});
    EXPECT_FALSE(bare.command.play.skill);
    EXPECT_FALSE(bare.command.play.levels);
    EXPECT_FALSE(bare.command.play.frames);
}

TEST(CommandLine, HelpDescribesEachCommandsOwnOptionsAndVersionPrintsTheVersion) {
    const Parsed check = Parse({"check", "--help"});
    EXPECT_EQ(check.command.exitStatus, Velmora::App::Complete);
    EXPECT_THAT(check.out, HasSubstr("The content to check"));
    // An option of play must not leak into the help of check.
    EXPECT_THAT(check.out, ::testing::Not(HasSubstr("--levels")));
    EXPECT_THAT(Parse({"play", "--help"}).out, HasSubstr("The content to play"));

    const Parsed version = Parse({"--version"});
    EXPECT_EQ(version.command.exitStatus, Velmora::App::Complete);
    // MatchesRegex has to match the whole text, so anything before the name or after the single
    // newline fails.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("velmora [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST(CommandLine, NearestIsATypoNotJustAnyWord) {
    const std::vector<std::string> options = {"--levels", "--seed", "--skill", "--screenshot"};
    // The near misses are one letter too many, two neighbouring letters swapped, and one letter
    // left out.
    EXPECT_EQ(CommandLine::Nearest("--seeds", options), "--seed");
    EXPECT_EQ(CommandLine::Nearest("--sklil", options), "--skill");
    EXPECT_EQ(CommandLine::Nearest("--screnshot", options), "--screenshot");
    // With no option close enough the result is empty, rather than the least distant word.
    EXPECT_EQ(CommandLine::Nearest("--colour", options), "");
}

} // namespace
