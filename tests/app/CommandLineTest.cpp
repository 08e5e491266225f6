// The command line: what it accepts, and a short reason (never the whole help) for what it refuses.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Feeds argument lists to CommandLine::Parse and checks both things it leaves behind: the options
// stored in the CommandLine and the Outcome with its exit code and text. An exit code that is not
// set means the run may start, 0 means help or version was asked for, and 2 means the arguments
// were refused. The table tests name the failing flag in their messages, since one loop covers
// many cases.
struct Parsed {
    korvane_app::CommandLine cli;
    korvane_app::CommandLine::Outcome outcome;
};

// The list is taken by value because the program name has to go in front, where argv[0] stands.
// The array has no closing null pointer, so the count passed with it is its only bound.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "korvane");
    Parsed p;
    p.outcome = p.cli.Parse(static_cast<int>(args.size()), args.data());
    return p;
}

}  // namespace

TEST(CommandLine, Outcomes) {
    struct Case {
        std::vector<const char*> args;
        // Not set when the command line is accepted; this is different from 0, with which --help
        // and --version end.
        std::optional<int> exit;
        const char* textHas;
    };
    // The rows also fix which flags go together: --replay refuses both --bot and --record, while
    // --record with --bot is accepted. A flag that needs a value is refused by its own name when
    // the list ends after it.
    const Case cases[] = {
        {{"--headless", "--max-frames", "600", "--seed", "3"}, std::nullopt, ""},
        {{"--bogus"}, 2, "--bogus"},
        {{"--help"}, 0, "--max-frames"},
        {{"--help"}, 0, "--fps"},
        {{"--version"}, 0, "korvane "},
        {{"--headless", "--ads", "skip", "--language", "Korean", "--log-level", "info", "--data-dir", "/tmp/k",
          "--report", "r.json"},
         std::nullopt, ""},
        {{"--ads", "sometimes"}, 2, "--ads"},
        {{"--language", "French"}, 2, "--language"},
        {{"--log-level", "loud"}, 2, "--log-level"},
        {{"--report"}, 2, "--report"},
        {{"--data-dir"}, 2, "--data-dir"},
        {{"--bot", "sometimes"}, 2, "--bot"},
        {{"--on-fail", "later"}, 2, "--on-fail"},
        {{"--stages", "0"}, 2, "--stages"},
        {{"--record", "r.jsonl", "--bot"}, std::nullopt, ""},
        {{"--replay", "r.jsonl", "--bot"}, 2, "--replay"},
        {{"--replay", "r.jsonl", "--record", "s.jsonl"}, 2, "--replay"},
    };
    for (const Case& c : cases) {
        const auto p = Parse(c.args);
        EXPECT_EQ(p.outcome.exitCode, c.exit) << c.args[0];
        EXPECT_NE(p.outcome.output.find(c.textHas), std::string::npos) << c.args[0] << ": " << p.outcome.output;
    }
}

TEST(CommandLine, EveryNumberIsFiniteAndInRangeOrAShortError) {
    struct Case {
        const char* flag;
        const char* value;
        bool accepted;
    };
    // Limits are tested from both sides where they matter: 2147483647 frames pass and one more
    // fails, a seed may fill 64 unsigned bits but not exceed them, a picture side goes up to 16384
    // and --fps up to 1000. For seconds, 1e400 is too large for a double, while 1e10 is a finite
    // number that is still out of range.
    const Case cases[] = {
        {"--max-frames", "0", true},          {"--max-frames", "2147483647", true},
        {"--max-frames", "abc", false},       {"--max-frames", "-1", false},
        {"--max-frames", "2147483648", false}, {"--max-frames", "1.5", false},
        {"--max-frames", "", false},          {"--max-frames", "12x", false},
        {"--max-seconds", "0", true},         {"--max-seconds", "61.5", true},
        {"--max-seconds", "nan", false},      {"--max-seconds", "inf", false},
        {"--max-seconds", "-infinity", false}, {"--max-seconds", "1e400", false},
        {"--max-seconds", "-0.5", false},     {"--max-seconds", "1e10", false},
        {"--seed", "0", true},                {"--seed", "18446744073709551615", true},
        {"--seed", "18446744073709551616", false}, {"--seed", "-1", false},
        {"--seed", "0x10", false},            {"--seed", "abc", false},
        {"--dt", "0.0001", true},             {"--dt", "1", true},
        {"--dt", "0", false},                 {"--dt", "2", false},
        {"--dt", "nan", false},               {"--dt", "1/60", false},
        {"--screenshot-frame", "1", true},    {"--screenshot-frame", "0", false},
        {"--screenshot-frame", "NaN", false}, {"--screenshot-frame", "99999999999", false},
        {"--size", "1x1", true},              {"--size", "16384X16384", true},
        {"--size", "0x960", false},           {"--size", "540x16385", false},
        {"--size", "540", false},             {"--size", "540x960x2", false},
        {"--size", "99999999999x1", false},   {"--size", "-540x960", false},
        {"--fps", "0", true},                 {"--fps", "144", true},
        {"--fps", "1000", true},              {"--fps", "1001", false},
        {"--fps", "-1", false},               {"--fps", "nan", false},
    };
    for (const Case& c : cases) {
        const auto p = Parse({c.flag, c.value});
        const std::string& text = p.outcome.output;
        const std::string where = std::string(c.flag) + " '" + c.value + "': " + text;
        if (c.accepted) {
            // Tests that no exit code is set, so an accepted value that ended the program with
            // code 0 would fail here too.
            EXPECT_FALSE(p.outcome.exitCode) << where;
            continue;
        }
        // A wrong code ends the whole test at this row, because the checks below only make sense
        // for a refusal.
        ASSERT_EQ(p.outcome.exitCode, 2) << where;
        EXPECT_TRUE(p.outcome.isError);
        EXPECT_NE(text.find(c.flag), std::string::npos) << where;
        // The message has to point to --help without printing it, which the missing "Usage:" and
        // the length limit check.
        EXPECT_NE(text.find("--help"), std::string::npos) << where;
        EXPECT_EQ(text.find("Usage:"), std::string::npos) << "not the whole help: " << where;
        EXPECT_LT(text.size(), 200u) << where;
    }
}

TEST(CommandLine, NumbersLandWhereTheRunReadsThem) {
    // The seed is the largest 64-bit value, which would change if it passed through a double or a
    // signed type on the way. 2.5 is exact in binary and can be compared with ==, but 0.02 is not,
    // hence the float comparison.
    const auto p = Parse({"--max-frames", "7", "--max-seconds", "2.5", "--seed", "18446744073709551615", "--dt",
                          "0.02", "--screenshot-frame", "4", "--size", "320x200", "--fps", "30"});
    ASSERT_FALSE(p.outcome.exitCode) << p.outcome.output;
    EXPECT_EQ(p.cli.maxFrames, 7);
    EXPECT_EQ(p.cli.maxSeconds, 2.5);
    EXPECT_EQ(p.cli.seed, 18446744073709551615ull);
    EXPECT_FLOAT_EQ(p.cli.dt, 0.02f);
    EXPECT_EQ(p.cli.screenshotFrame, 4);
    EXPECT_EQ(p.cli.width, 320);
    EXPECT_EQ(p.cli.height, 200);
    EXPECT_EQ(p.cli.fps, 30);
    EXPECT_FALSE(Parse({}).cli.fps) << "no --fps: the driver paces to the display";
}

TEST(CommandLine, TheBotFlagTakesAnOptionalPlayStyle) {
    struct Case {
        std::vector<const char*> args;
        const char* bot;
    };
    // A bare --bot means "win". The style may follow after = or as the next argument, yet a next
    // argument that is itself a flag, as in --bot --headless, must not be taken for the style.
    const Case cases[] = {
        {{}, "off"},
        {{"--bot"}, "win"},
        {{"--bot", "--headless"}, "win"},
        {{"--bot=idle"}, "idle"},
        {{"--bot", "win", "--on-fail", "video", "--stages", "9"}, "win"},
    };
    for (const Case& c : cases) {
        const auto p = Parse(c.args);
        ASSERT_FALSE(p.outcome.exitCode) << p.outcome.output;
        EXPECT_EQ(p.cli.bot, c.bot);
    }
    // A bare --bot must leave the flags after it to be read as usual, and must not turn on
    // headless by itself.
    const auto p = Parse({"--bot", "--on-fail", "video", "--stages", "9"});
    EXPECT_TRUE(p.cli.headless == false && p.cli.onFail == "video" && p.cli.stages == 9);
}
