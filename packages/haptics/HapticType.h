#pragma once
#include <cstdint>

namespace pkg {

/// Vibration patterns game code asks for.
enum class HapticType { Default, Vibrate, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

/// One rumble: motor strengths in [0, 1] and a length. [Units: ms]
struct HapticPattern {
    float lowFrequency = 0.f;
    float highFrequency = 0.f;
    std::uint32_t durationMs = 0;
};

/// The rumble each pattern plays on a device.
HapticPattern PatternFor(HapticType type);

}  // namespace pkg
