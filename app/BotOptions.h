#pragma once
#include <optional>
#include <string_view>

namespace korvane_app {

/// How the built-in player plays: to win, or sitting still (it still answers windows).
enum class BotPlay { Off, Win, Idle };
/// What it picks in the failure window.
enum class BotOnFail { GiveUp, Video };

struct BotOptions {
    BotPlay play = BotPlay::Off;
    BotOnFail onFail = BotOnFail::GiveUp;
};

/// "win" / "idle" (the empty text of a bare --bot is "win"); nothing for anything else.
std::optional<BotPlay> ParseBotPlay(std::string_view text);
/// "giveup" / "video"; nothing for anything else.
std::optional<BotOnFail> ParseBotOnFail(std::string_view text);

}  // namespace korvane_app
