/*
 * Turns the typed arguments into a Command, or into a message and an exit status. Parse declares a
 * CLI11 subcommand for each command, whose options write straight into the matching part of the
 * Command. Numbers arrive as text and go through the Read functions, which throw a validation
 * error that Parse catches and reports as a usage problem. Unknown commands are caught before
 * CLI11 sees the arguments and unknown options after it, so that both can carry a suggestion from
 * Nearest. Play options that contradict each other are checked last, once the whole line has been
 * read.
 */
#include "app/CommandLine.h"

#include "app/ExitStatus.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <numeric>

namespace Velmora::App {

namespace {

// Parse looks the command word up here before CLI11 runs, so a subcommand added to the app but not
// to this list would be refused as unknown. The names must match those given to add_subcommand,
// and the messages in Parse spell them out as well.
const std::vector<std::string> CommandNames = {"play", "check", "map", "balance"};

std::string ContentHelp(std::string_view purpose) {
    return fmt::format("{} (default: the content installed with the program, else the nearest content/ "
                       "with a build.json in the program's folder or above it: for a program built in "
                       "the repository, the repository's content/)",
                       purpose);
}

// A usage error, worded for the person who typed the command.
CLI::ValidationError Refusal(std::string message) {
    return CLI::ValidationError(std::move(message));
}

// `text` as the whole number that option `name` takes, from `least` (0 or more) up. A fraction, a
// negative number or one past the type's range is refused, never rounded or wrapped.
template <typename Whole>
Whole ReadWhole(const std::string& name, const std::string& text, Whole least) {
    // The minus sign is taken off first because from_chars does not accept one for an unsigned
    // type. With it gone, "-3" reads as 3 for a seed and is refused below for its range, with the
    // message that fits, rather than as something that is not a number.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    Whole value{};
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "1.5" stops at the point and "12x" at the x, and both are
    // refused. A number too large for the type still has all its digits consumed, so it passes
    // this test and meets the range tests below.
    if (digits.empty() || error == std::errc::invalid_argument || stop != digits.data() + digits.size())
        throw Refusal(fmt::format("{} takes a whole number, not \"{}\"", name, text));
    const Whole most = std::numeric_limits<Whole>::max();
    if (!negative && error == std::errc::result_out_of_range)
        throw Refusal(fmt::format("{} must be {} or less", name, most));
    // A negative number is refused whatever its size, except "-0", which counts as 0 and so passes
    // where `least` is 0. For a count, where `least` is 1, both "0" and "-0" fail on the second
    // half of the test.
    if ((negative && (error != std::errc() || value != 0)) || value < least) {
        // With a least value of 0 the message gives both ends of the range; otherwise it names
        // just the lower one, as in "--frames must be 1 or more".
        if (least == 0)
            throw Refusal(fmt::format("{} must be a whole number from 0 to {}", name, most));
        throw Refusal(fmt::format("{} must be {} or more", name, least));
    }
    return value;
}

float ReadShare(const std::string& name, const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan" as numbers. NaN has to be stopped here, since both
    // comparisons of the range test below are false for it.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        throw Refusal(fmt::format("{} takes a number from 0 to 1, not \"{}\"", name, text));
    if (value < 0.0f || value > 1.0f)
        throw Refusal(fmt::format("{} must be from 0 to 1", name));
    return value;
}

// A count of levels or frames: 1 or more.
int ReadCount(const std::string& name, const std::string& text) {
    return ReadWhole<int>(name, text, 1);
}

// "N:FILE", a frame (1 or more) and where its picture goes.
PlayOptions::Picture ReadPicture(const std::string& name, const std::string& text) {
    // The first colon splits the text, so the file name may hold colons itself: "60:a:b.png" is
    // frame 60 and the file "a:b.png". A missing file is refused here; a missing frame, as in
    // ":a.png", is left to ReadCount, which refuses the empty text.
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size())
        throw Refusal(fmt::format("{} takes a frame and a file as N:FILE, not \"{}\"", name, text));
    return {ReadCount(name, text.substr(0, colon)), text.substr(colon + 1)};
}

std::uint64_t ReadSeed(const std::string& name, const std::string& text) {
    return ReadWhole<std::uint64_t>(name, text, 0);
}

// A comma-separated list of shares, each as ReadShare reads it.
std::vector<float> ReadShares(const std::string& name, const std::string& text) {
    std::vector<float> shares;
    std::size_t start = 0;
    for (std::size_t comma = text.find(',');; comma = text.find(',', start)) {
        // For "0.25,0.5" the first pass takes 4 characters from 0 and the second starts at 5 with
        // no comma left. `comma - start` is then a huge count, which substr cuts off at the end of
        // the text. An empty item, from an empty text or a trailing comma, is refused by
        // ReadShare, so the returned list has at least one share.
        shares.push_back(ReadShare(name, text.substr(start, comma - start)));
        if (comma == std::string::npos)
            return shares;
        start = comma + 1;
    }
}

// The numbers are read by the program itself, so that their messages read as people write ranges
// and a negative seed is not taken for a huge one.
template <typename Target, typename Read>
CLI::Option* AddNumber(CLI::App& command, const std::string& name, Target& target, Read read,
                       const std::string& help, const std::string& typeName) {
    // `target` is captured by reference and written during the parse, so it must live until then;
    // `name` and `read` are copied. The callback runs only for an option that was given, which
    // leaves the default in place otherwise. What `read` throws passes through CLI11 to the
    // handler in Parse.
    return command
        .add_option_function<std::string>(
            name, [&target, name, read](const std::string& text) { target = read(name, text); }, help)
        ->type_name(typeName);
}

// Only declares the options and their targets. Rules between options, such as --headless against
// --window, are left to Parse, since no single option can see them.
void AddPlay(CLI::App& app, PlayOptions& play) {
    CLI::App* command = app.add_subcommand("play", "Play the game from its boot scene");
    command->add_flag("--headless", play.headless,
                      "Play in the terminal, without a window, even where one could open");
    command->add_flag("--window", play.window,
                      "Play in a window, and fail where none can open rather than play headless");
    AddNumber(*command, "--frames", play.frames, ReadCount,
              "Window: stop after this many frames of 1/60 s, counted from the first level's start (the "
              "loading before it does not count), the same frames on every machine",
              "N");
    command
        ->add_option("--screenshot", play.screenshot,
                     "Window: write a PNG of the last frame to this file when the window closes")
        ->type_name("FILE");
    // Each --picture takes exactly one value, because extra arguments are turned off; a list
    // option would otherwise go on to swallow the plain words after it.
    command
        ->add_option_function<std::vector<std::string>>(
            "--picture",
            [&play](const std::vector<std::string>& texts) {
                // The callback is handed the values of all the --picture options together, so they
                // are added in the order typed.
                for (const std::string& text : texts)
                    play.pictures.push_back(ReadPicture("--picture", text));
            },
            "Window: also write a PNG of frame N, counted as --frames counts them, to FILE; may be given "
            "more than once")
        ->type_name("N:FILE")
        ->allow_extra_args(false);
    command
        ->add_option(
            "--input", play.input,
            "Steer by a script: one event a line, 'TIME down X Y', 'TIME move X Y' or 'TIME up', TIME in "
            "seconds since the level's scene loaded, X Y in pixels of a 1080 x 1920 screen from its "
            "bottom-left corner, '#' starts a comment; it starts again at each level. An empty file "
            "plays without touching the screen")
        ->type_name("FILE");
    AddNumber(*command, "--levels", play.levels, ReadCount,
              "Stop once this many levels have ended and their screen has been answered; a retry counts "
              "as a level (default: 3 headless; in a window, until it is closed)",
              "N");
    AddNumber(*command, "--seed", play.seed, ReadSeed,
              "Seed of the game's and the autopilot's random generators (default: 1)", "N");
    AddNumber(*command, "--skill", play.skill, ReadShare,
              "Let the autopilot steer at this skill, from 0 (a beginner, who loses nearly every level) "
              "to 1 (the best it can, which wins every shipped level). Headless, it steers at 1 unless "
              "--input is given; in a window, only when this is given",
              "0..1");
    command
        ->add_option("--data-dir", play.dataDirectory,
                     "Where progress (settings.db) and analytics.jsonl are kept (default: "
                     "$XDG_DATA_HOME/velmora, else ~/.local/share/velmora)")
        ->type_name("DIR");
    command->add_option("--content", play.contentDirectory, ContentHelp("The content to play"))
        ->type_name("DIR");
    command->add_flag("--realtime", play.realtime,
                      "Headless: pace the game to real time (default: as fast as possible); a window "
                      "always runs at the real pace");
    command->add_flag("--json", play.json, "Print the events as JSON lines, and nothing else");
    command
        ->add_option("--record", play.record,
                     "Window: write the mouse's steering to this file as an input script, with the seed "
                     "and the command that replays it headless in its comments; the end screens are then "
                     "answered as a headless run answers them")
        ->type_name("FILE");
    command->add_flag("--verbose", play.verbose,
                      "Let the window's, OpenGL's and the sound device's own messages through to the "
                      "terminal");
    // Arguments CLI11 does not know are kept aside instead of ending the parse with its own error.
    // Parse finds them in remaining() and words the message itself, so every subcommand needs this
    // call.
    command->allow_extras();
}

void AddCheck(CLI::App& app, std::filesystem::path& content) {
    CLI::App* command = app.add_subcommand(
        "check", "Check the content: load everything the game can load and print every error on a line "
                 "of its own");
    command->add_option("--content", content, ContentHelp("The content to check"))->type_name("DIR");
    command->allow_extras();
}

void AddMap(CLI::App& app, MapOptions& map) {
    CLI::App* command = app.add_subcommand(
        "map", "Draw a level from above as its scene holds it, as a PNG or SVG picture; with --runs, the "
               "autopilot's paths over it");
    command->add_option("--content", map.contentDirectory, ContentHelp("The content to draw"))
        ->type_name("DIR");
    command
        ->add_option("--level", map.level,
                     "The level's scene, as the level list names it (default: the list's first)")
        ->type_name("NAME");
    // Being required, a missing --out ends the parse with an error, which Parse reports as a usage
    // problem; the code that draws does not get that far.
    command->add_option("--out", map.out, "The picture to write: FILE.png or FILE.svg")
        ->type_name("FILE")
        ->required();
    command->add_flag("--runs", map.runs,
                      "Draw the paths the autopilot takes at a few skills, with a cross where she was hit, "
                      "a triangle where she was boosted and a ring where she was caught");
    AddNumber(*command, "--skills", map.skills, ReadShares,
              "With --runs: the skills, each from 0 to 1, comma-separated (default: 0.25,0.5,0.75,1)",
              "LIST");
    AddNumber(*command, "--seed", map.seed, ReadSeed, "With --runs: the seed of the runs (default: 1)", "N");
    command->allow_extras();
}

void AddBalance(CLI::App& app, BalanceOptions& balance) {
    CLI::App* command = app.add_subcommand(
        "balance", "Play every level at every skill and seed headless, each run a game of its own, and "
                   "print the skill x level table of wins, mean time of a win, hits and catches");
    command->add_option("--content", balance.contentDirectory, ContentHelp("The content to play"))
        ->type_name("DIR");
    AddNumber(*command, "--seeds", balance.seeds, ReadCount,
              "Runs of each level at each skill, seeded 1 to N (default: 20)", "N");
    AddNumber(*command, "--skills", balance.skills, ReadShares,
              "The autopilot's skills, each from 0 to 1, comma-separated (default: 0,0.25,0.5,0.75,1)",
              "LIST");
    // ReadCount refuses 0, so the 0 that stands for every core in BalanceOptions is reached by
    // leaving the option out, not by typing it.
    AddNumber(*command, "--jobs", balance.jobs, ReadCount,
              "Runs played at once, each on a thread of its own (default: every core); the table is the "
              "same whatever this is",
              "N");
    command->add_option("--csv", balance.csv, "Also write the table to this file as CSV")->type_name("FILE");
    command->allow_extras();
}

// The name of every option of `command`, as typed.
std::vector<std::string> OptionNames(const CLI::App& command) {
    // CLI11 keeps long names without their dashes, so these are put back to compare with what was
    // typed. Short names such as -h are left out and are never suggested.
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options())
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
    return names;
}

// `message`, then the nearest candidate to `word` as a question, else `otherwise` if any.
std::string WithSuggestion(std::string message, std::string_view word,
                           const std::vector<std::string>& candidates, std::string_view otherwise = {}) {
    if (const std::string nearest = CommandLine::Nearest(word, candidates); !nearest.empty())
        return message + fmt::format("; did you mean \"{}\"?", nearest);
    return otherwise.empty() ? message : message + "; " + std::string(otherwise);
}

// The command word: the first argument that is not an option (the program itself takes only
// --help and --version, which take no value).
const std::string* FindCommandWord(const std::vector<std::string>& arguments) {
    // An empty argument counts as a word, and testing for it first keeps front() off an empty
    // string. The pointer returned points into `arguments`, so it is valid only as long as that
    // list is.
    for (const std::string& argument : arguments)
        if (argument.empty() || argument.front() != '-')
            return &argument;
    return nullptr;
}

Command UsageProblem(std::ostream& err, std::string_view where, const std::string& message) {
    err << where << ": " << message << '\n'
        << "(" << where << " --help lists " << (where == "velmora" ? "the commands" : "the options") << ")\n";
    // A fresh Command rather than the one being filled, so that no half-read options reach the
    // caller along with the error.
    Command command;
    command.exitStatus = UsageError;
    return command;
}

// Damerau's edit distance with adjacent transpositions, the commonest slip of a typing hand.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the number of edits between the first i characters of `a` and the first j of `b`.
    // The extra row and column stand for the empty prefix, from which a prefix of j characters is
    // j insertions away.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    std::iota(d[0].begin(), d[0].end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Equal characters cost nothing to line up; the three choices below are dropping a
            // character of `a`, inserting one of `b`, and replacing one by the other.
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two neighbours swapped cost 1 instead of 2. For "plya" and "play" at i = 4 and j =
            // 4, the last two letters cross over, so the result is d[2][2] + 1 = 1. Both indices
            // must be above 1 for the cell two steps back to exist.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

} // namespace

Command CommandLine::Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CLI::App app("Velmora: a runner game, played in a window or headless in a terminal", "velmora");
    // Exactly one subcommand must be given, which is what lets the code after the parse take the
    // front of the subcommand list without a test.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("velmora ") + VELMORA_VERSION);
    app.footer("Exit status: 0 run complete, 1 run could not complete, 2 usage error, 3 content error, "
               "4 bad input script.");
    // The options below hold references to fields of this object, so it has to be the same one,
    // neither copied nor replaced, until the parse is over.
    Command command;
    AddPlay(app, command.play);
    AddCheck(app, command.checkContent);
    AddMap(app, command.map);
    AddBalance(app, command.balance);

    const std::string* word = FindCommandWord(arguments);
    // Help and version are complete requests without a command word, so they must get past the
    // test below and reach CLI11, which answers them.
    const bool asksForHelpOrVersion =
        std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
            return argument == "-h" || argument == "--help" || argument == "--version";
        });
    if (word == nullptr && !asksForHelpOrVersion)
        return UsageProblem(err, "velmora", "give a command: play, check, map or balance");
    // This comes before help is handled, so "velmora plya --help" is answered with the suggestion
    // "play" and not with the general help.
    if (word != nullptr && std::find(CommandNames.begin(), CommandNames.end(), *word) == CommandNames.end())
        return UsageProblem(err, "velmora",
                            WithSuggestion(fmt::format("unknown command \"{}\"", *word), *word, CommandNames,
                                           "the commands are play, check, map and balance"));

    // This form of CLI11's parse takes its arguments from the back of the vector, so they must be
    // handed over last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& done) {
        // Help and version arrive here as exceptions, and exit prints their text and gives the
        // status. Success is itself a kind of ParseError, so its handler must stay ahead of the
        // other one, or a request for help would be reported as a usage error.
        command.exitStatus = app.exit(done, out, err);
        return command;
    } catch (const CLI::ParseError& error) {
        // Both CLI11's own errors and the refusals of the Read functions end here. `word` may
        // still be null, when an option for help came along with something CLI11 refuses.
        return UsageProblem(err, word != nullptr ? "velmora " + *word : "velmora", error.what());
    }

    const CLI::App& chosen = *app.get_subcommands().front();
    const std::string where = "velmora " + chosen.get_name();
    // Leftovers are examined before the commands part ways, so the rule holds for all of them.
    // Only the first is reported.
    if (const std::vector<std::string> extra = chosen.remaining(); !extra.empty()) {
        const std::string& first = extra.front();
        if (first.empty() || first.front() != '-')
            return UsageProblem(err, where, fmt::format("unexpected argument \"{}\"", first));
        // The value is cut off before the names are compared: "--sed=5" becomes "--sed", one edit
        // from "--seed". Without an equals sign, find gives npos and the whole text stays.
        const std::string name = first.substr(0, first.find('='));
        return UsageProblem(
            err, where,
            WithSuggestion(fmt::format("unknown option \"{}\"", name), name, OptionNames(chosen)));
    }
    // Nothing is left to copy for this command or the two after it: their options were written
    // into `command` during the parse, and only the kind is still to be set.
    if (chosen.get_name() == "check") {
        command.kind = Command::Kind::Check;
        return command;
    }
    if (chosen.get_name() == "map") {
        command.kind = Command::Kind::Map;
        return command;
    }
    if (chosen.get_name() == "balance") {
        command.kind = Command::Kind::Balance;
        return command;
    }
    // From here on the command is play, the only one whose options can exclude each other. When
    // --record, --input and --skill are all given, the message about --record is the one shown, as
    // its test comes first.
    if (command.play.headless && command.play.window)
        return UsageProblem(err, where, "--headless and --window ask for opposite things; give one of them");
    if (!command.play.record.empty() && (!command.play.input.empty() || command.play.skill))
        return UsageProblem(
            err, where, "--record writes down the mouse's steering, and --input or --skill steers instead");
    if (!command.play.input.empty() && command.play.skill)
        return UsageProblem(err, where, "--input and --skill both steer the runner; give one of them");
    command.kind = Command::Kind::Play;
    return command;
}

std::string CommandLine::Nearest(std::string_view word, const std::vector<std::string>& candidates) {
    std::string best;
    // Starts above any real distance, so the first candidate within the limit is taken. Later ones
    // must be strictly nearer, so of two equally near the earlier in the list wins. The limit
    // grows with the candidate, dashes included: "play" allows 1 edit, "--frames" 2 and
    // "--screenshot" 3. If none is within its limit the result stays empty, which WithSuggestion
    // takes as no suggestion.
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (const std::string& candidate : candidates) {
        const std::size_t distance = EditDistance(word, candidate);
        // A slip of a key or two, in proportion to the word: "plya" is "play", "fly" is not.
        if (distance < bestDistance && distance <= std::max<std::size_t>(1, candidate.size() / 4)) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace Velmora::App
