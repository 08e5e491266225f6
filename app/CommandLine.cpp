/*
 * Turns argv into CommandLine fields, or into an exit code and a text to print. Flags are declared
 * first, each bound to a field or to a callback that writes one; the checks and callbacks run
 * later, inside cli.parse. Numbers and the window size arrive as text and go through ParseNumber,
 * while flags with a fixed set of words have a validator. A refusal is thrown from there and
 * caught at the end of Parse, where it becomes exit code 2.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/BotOptions.h"
#include "framework/base/Language.h"
#include "framework/log/LogLevel.h"
#include "packages/sdk/AdsMode.h"

namespace korvane_app {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kMaxSide = 16384;

// The whole text as one decimal number, finite and within [lo, hi]; nothing otherwise. No
// hex, no trailing junk, no "nan" or "inf": a number that slips through here ends up as a
// run that never stops or a window no display can show.
template <class T>
std::optional<T> ParseNumber(std::string_view text, T lo, T hi) {
    // from_chars skips no leading space and takes no plus sign, so " 5" and "+5" are refused too,
    // as is "-1" for an unsigned T.
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // An empty text or a number too big for T sets ec. Trailing text shows only in stop: "12x"
    // yields 12 with stop at the x, and "0x10" yields 0 the same way.
    if (ec != std::errc() || stop != end) return std::nullopt;
    // from_chars reads "nan" as a valid floating-point value, and both comparisons below are false
    // for it, so the range test alone would let it through.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

// A numeric flag whose bad values are refused with the flag, the range and the text given.
template <class T, class Store>
CLI::Option* AddNumber(CLI::App& cli, const std::string& flag, const char* typeName, const char* what, T lo, T hi,
                       Store store, const std::string& help) {
    // The option is taken as a string so that ParseNumber, not the library's own conversion,
    // decides what counts as a number. The callback runs after AddNumber has returned, hence the
    // capture by copy; `what` is copied only as a pointer and must outlive the parse, as a literal
    // does.
    return cli
        .add_option_function<std::string>(
            flag,
            [=](const std::string& text) {
                const auto value = ParseNumber<T>(text, lo, hi);
                // "--fps abc" ends up as "--fps: expected a whole number from 0 to 1000, got
                // 'abc'".
                if (!value) throw CLI::ValidationError(flag, fmt::format("expected {} from {} to {}, got '{}'", what, lo, hi, text));
                store(*value);
            },
            help)
        ->type_name(typeName);
}

}  // namespace

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv) {
    CLI::App cli{"Korvane — drive an armed car through waves of enemies.", "korvane"};
    cli.set_version_flag("--version", std::string("korvane ") + KORVANE_VERSION);
    cli.add_flag("--headless", headless, "No window and no audio; fixed frame time, as fast as possible");
    AddNumber(cli, "--max-frames", "N", "a whole number", 0, kIntMax, [this](int v) { maxFrames = v; },
              "Stop after N frames");
    AddNumber(cli, "--max-seconds", "S", "a number of seconds", 0.0, 1e9, [this](double v) { maxSeconds = v; },
              "Stop after S seconds of game time");
    // Both bounds must have the same type for T to be deduced, hence uint64_t{0}. The whole 64-bit
    // range is allowed; one above its maximum fails inside from_chars.
    AddNumber(cli, "--seed", "N", "a whole number", uint64_t{0}, std::numeric_limits<uint64_t>::max(),
              [this](uint64_t v) { seed = v; }, "Random seed; the same seed gives the same run");
    // Checked as a double and narrowed to float only afterwards. The lower bound keeps out 0, a
    // frame time that would never advance.
    AddNumber(cli, "--dt", "SECONDS", "a number of seconds", 1e-4, 1.0,
              [this](double v) { dt = static_cast<float>(v); }, "Headless frame time in seconds (default 1/60)");
    // Storing 0 still sets the optional, which keeps "--fps 0" apart from leaving the flag out.
    AddNumber(cli, "--fps", "N", "a whole number", 0, 1000, [this](int v) { fps = v; },
              "Window frames a second at most (default: the display's refresh rate, 60 when unknown); vsync stays on "
              "unless 0: uncapped, for benchmarks");
    CLI::Option* sceneOption = cli.add_option("--scene", scene, "Open one scene file (fixtures, galleries) instead of the game");
    cli.add_option("--content", content, "Content root (default: the content folder of the sources)");
    cli.add_option("--data-dir", dataDir,
                   "Where settings, analytics and reports live (default: $KORVANE_DATA_DIR, else $XDG_DATA_HOME/korvane)");
    cli.add_option("--ads", ads, "How rewarded videos answer headless: complete, skip or none (default complete); in a window the player watches or skips them, and none still means no video")
        ->check(CLI::Validator(
            [](std::string& text) {
                // An empty string tells the library the text is accepted; anything else is the
                // error message. The parsed mode is dropped here and the field keeps the text.
                return pkg::ParseAdsMode(text) ? std::string() : "expected complete, skip or none, got '" + text + "'";
            },
            "complete|skip|none"));
    cli.add_option("--language", language, "Language of the texts: ChineseSimplified, ChineseTraditional, English or Korean")
        ->check(CLI::Validator(
            [](std::string& text) {
                // A name that ParseLanguage knows is still refused unless it is one of these four.
                const auto language = fw::ParseLanguage(text);
                const bool supported = language && (*language == fw::Language::ChineseSimplified ||
                                                    *language == fw::Language::ChineseTraditional ||
                                                    *language == fw::Language::English || *language == fw::Language::Korean);
                return supported ? std::string()
                                 : "expected ChineseSimplified, ChineseTraditional, English or Korean, got '" + text + "'";
            },
            "LANGUAGE"));
    cli.add_option("--log-level", logLevel, "Lowest level printed: debug, info, warning, error or fatal (default warning)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return fw::ParseLogLevel(text) ? std::string()
                                               : "expected debug, info, warning, error or fatal, got '" + text + "'";
            },
            "LEVEL"));
    // With zero or one value expected, a bare --bot takes the default_str "win". That default is
    // not written when the flag is absent, so the field then stays "off".
    CLI::Option* botOption = cli.add_option("--bot", bot, "A built-in player drives the joystick and presses window buttons like a person: "
                                 "plays to win, or sits still (idle); a bare --bot plays to win")
        ->expected(0, 1)
        ->default_str("win")
        ->type_name("win|idle")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseBotPlay(text) ? std::string() : "expected win or idle, got '" + text + "'";
            },
            "win|idle"));
    cli.add_option("--on-fail", onFail, "What the bot picks in the failure window: giveup or video (default giveup)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseBotOnFail(text) ? std::string() : "expected giveup or video, got '" + text + "'";
            },
            "giveup|video"));
    // Starting at 1 leaves 0, meaning no limit, to the absent flag alone.
    AddNumber(cli, "--stages", "N", "a whole number", 1, kIntMax, [this](int v) { stages = v; },
              "Stop after N stage results");
    cli.add_option("--report", report, "Write a JSON report of the run to FILE at exit");
    CLI::Option* recordOption = cli.add_option(
        "--record", record, "Write the run's seed, settings and input (stick, pointer, keys, per frame) to FILE for --replay");
    // The excluded options must be declared before this one, since their pointers are needed here.
    // Combining --replay with any of them makes cli.parse throw, giving exit code 2.
    cli.add_option("--replay", replay,
                   "Play a --record FILE back headless: the same frames and input from the same settings, so the run "
                   "ends as it did (the settings store on disk is neither read nor written)")
        ->excludes(recordOption)
        ->excludes(botOption)
        ->excludes(sceneOption);
    cli.add_option("--screenshot", screenshot,
                   "Write frame N (see --screenshot-frame) as a PNG file and exit; drawn off-screen without a display");
    AddNumber(cli, "--screenshot-frame", "N", "a whole number", 1, kIntMax, [this](int v) { screenshotFrame = v; },
              "Frame the screenshot shows (default 1)");
    cli.add_option_function<std::string>(
           "--size",
           [this](const std::string& text) {
               // "540x960": both sides whole numbers from 1 to 16384.
               const std::string_view all(text);
               // Splits at the first x, so "540x960x2" leaves "960x2" as the height, which
               // ParseNumber refuses, as it does the empty height of "540x".
               const auto x = all.find_first_of("xX");
               const auto w = x == all.npos ? std::nullopt : ParseNumber(all.substr(0, x), 1, kMaxSide);
               // Without the npos test, x + 1 would wrap to 0 and a lone "540" would be read as
               // the height.
               const auto h = x == all.npos ? std::nullopt : ParseNumber(all.substr(x + 1), 1, kMaxSide);
               if (!w || !h)
                   throw CLI::ValidationError(
                       "--size", fmt::format("expected WIDTHxHEIGHT with sides from 1 to {} such as 540x960, got '{}'",
                                             kMaxSide, text));
               // Written only once both sides have passed, so a bad height cannot leave a new
               // width beside the old height.
               width = *w;
               height = *h;
           },
           "Window (and screenshot) size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH");

    Outcome outcome;
    try {
        // The help and version exceptions derive from ParseError, so their handlers must stay
        // ahead of the general one, or --help would exit with 2. Fields stored before a failing
        // flag keep their new values, so look at exitCode before using them.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        outcome.exitCode = 0;
        outcome.output = cli.help();
    } catch (const CLI::CallForVersion&) {
        outcome.exitCode = 0;
        outcome.output = cli.version() + "\n";
    } catch (const CLI::ParseError& e) {
        outcome.exitCode = 2;
        outcome.isError = true;
        outcome.output = std::string("korvane: ") + e.what() + "\nRun 'korvane --help' for the options.\n";
    }
    // exitCode is still unset after a successful parse, which tells the caller to carry on.
    return outcome;
}

}  // namespace korvane_app
