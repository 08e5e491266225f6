/*
 * Converts the ads mode to and from its text, using the same three words both ways so that a value
 * survives the round trip.
 */
#include "packages/sdk/AdsMode.h"

namespace pkg {

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "complete") return AdsMode::Complete;
    if (text == "skip") return AdsMode::Skip;
    if (text == "none") return AdsMode::None;
    return std::nullopt;
}

const char* ToString(AdsMode mode) {
    switch (mode) {
        case AdsMode::Complete: return "complete";
        case AdsMode::Skip: return "skip";
        case AdsMode::None: return "none";
    }
    // Reached only by a value outside the enumerators.
    return "none";
}

}  // namespace pkg
