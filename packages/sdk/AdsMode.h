#pragma once
#include <optional>
#include <string_view>

namespace pkg {

/// How the local rewarded-video provider answers (`--ads=complete|skip|none`): every video is
/// watched to the end, every video is skipped, or no video is ever ready.
enum class AdsMode { Complete, Skip, None };

/// Parses "complete", "skip" or "none" (exactly, lower case); nullopt for anything else.
[[nodiscard]] std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* ToString(AdsMode mode);

}  // namespace pkg
