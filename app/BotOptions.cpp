/*
 * Turns option text into enum values by exact, case-sensitive match; empty text is accepted for
 * the play mode but not for the failure choice.
 */
#include "app/BotOptions.h"

namespace korvane_app {

std::optional<BotPlay> ParseBotPlay(std::string_view text) {
    if (text.empty() || text == "win") return BotPlay::Win;
    if (text == "idle") return BotPlay::Idle;
    return std::nullopt;
}

std::optional<BotOnFail> ParseBotOnFail(std::string_view text) {
    if (text == "giveup") return BotOnFail::GiveUp;
    if (text == "video") return BotOnFail::Video;
    return std::nullopt;
}

}  // namespace korvane_app
