#pragma once
#include <string>
#include <string_view>

namespace Korvane {

/// Window texts from the dictionary of the current language.
struct WindowTexts {
    /// The dictionary's text for `key`; `fallback` when there is no dictionary or no such key.
    static std::string Get(std::string_view key, std::string_view fallback);
    /// "+0.50%": a fraction as a signed percentage with two decimals (a fixed culture, so a
    /// text looks the same in every language).
    static std::string Percent(float fraction);
    /// Reward texts are keyed by row: "ThreeToOne.<id>.Name" and "ThreeToOne.<id>.Description".
    static std::string RewardName(int id, std::string_view fallback);
    static std::string RewardDescription(int id, std::string_view fallback);
};

}  // namespace Korvane
