/*
 * Maps each haptic type to fixed motor strengths and a duration through one switch, with Default
 * sharing Vibrate's values.
 */
#include "packages/haptics/HapticType.h"

namespace pkg {

HapticPattern PatternFor(HapticType type) {
    switch (type) {
        case HapticType::Default:
        case HapticType::Vibrate: return {1.f, 1.f, 400};
        case HapticType::Selection: return {0.f, 0.3f, 20};
        case HapticType::Success: return {0.3f, 0.8f, 120};
        case HapticType::Warning: return {0.6f, 0.6f, 150};
        case HapticType::Failure: return {0.9f, 0.9f, 250};
        case HapticType::LightImpact: return {0.2f, 0.4f, 30};
        case HapticType::MediumImpact: return {0.5f, 0.5f, 40};
        case HapticType::HeavyImpact: return {1.f, 0.8f, 60};
    }
    // Reached only by a value outside the enumerators; it yields zero strengths and zero duration.
    return {};
}

}  // namespace pkg
