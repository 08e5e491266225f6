#pragma once

#include "packages/haptics/HapticType.h"

namespace pkg {

/// Where triggered patterns go: a rumble device, or a recorder.
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;
    /// Short name for logs ("sdl-controller", "sdl-haptic", "recording").
    virtual const char* Name() const = 0;
    /// Plays one pattern; must not fail loudly (a lost device plays nothing).
    virtual void Play(HapticType type, const HapticPattern& pattern) = 0;
};

}  // namespace pkg
