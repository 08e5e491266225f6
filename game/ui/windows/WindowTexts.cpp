/*
 * Looks up window texts by key with a caller-supplied fallback, and formats fractions as
 * percentages.
 */
#include "game/ui/windows/WindowTexts.h"

#include <cstdio>

#include "framework/localization/LocalizationComponent.h"
#include "game/core/GameEntry.h"

namespace Korvane {

std::string WindowTexts::Get(std::string_view key, std::string_view fallback) {
    const fw::LocalizationComponent* texts = GameEntry::Localization();
    if (texts && texts->HasRawString(key)) return texts->GetRawString(key);
    return std::string(fallback);
}

std::string WindowTexts::Percent(float fraction) {
    char text[32];
    // The plus sign is part of the pattern, and "%%" prints one percent sign: 0.125 becomes
    // "+12.50%".
    std::snprintf(text, sizeof text, "+%.2f%%", static_cast<double>(fraction) * 100.0);
    return text;
}

// Row 7 reads "ThreeToOne.7.Name"; the id must match the dictionary's row.
std::string WindowTexts::RewardName(int id, std::string_view fallback) {
    return Get("ThreeToOne." + std::to_string(id) + ".Name", fallback);
}

std::string WindowTexts::RewardDescription(int id, std::string_view fallback) {
    return Get("ThreeToOne." + std::to_string(id) + ".Description", fallback);
}

}  // namespace Korvane
