#pragma once
#include <vector>

#include "packages/haptics/IHapticsBackend.h"

namespace pkg {

/// Headless backend: keeps every triggered pattern, in order, for tests.
class RecordingHaptics final : public IHapticsBackend {
public:
    const char* Name() const override { return "recording"; }
    void Play(HapticType type, const HapticPattern& pattern) override;

    const std::vector<HapticType>& Played() const { return m_played; }
    void Clear() { m_played.clear(); }

private:
    std::vector<HapticType> m_played;
};

}  // namespace pkg
