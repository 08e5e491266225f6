#include <gtest/gtest.h>

#include <vector>

#include "packages/haptics/Haptics.h"
#include "packages/haptics/RecordingHaptics.h"

using pkg::HapticType;
using pkg::Haptics;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    void TearDown() override { Haptics::Release(); }
};

}  // namespace

TEST_F(HapticsTest, RecordingBackendKeepsTriggersInOrderBetweenInitAndRelease) {
    Haptics::Trigger(HapticType::Vibrate);  // before Init: nowhere to go
    Haptics::Init(/*allowDevice=*/false);
    ASSERT_NE(Haptics::Recording(), nullptr);
    Haptics::Trigger(HapticType::Vibrate);
    Haptics::Trigger(HapticType::HeavyImpact);
    Haptics::Init(false);  // already initialised: the recording survives
    Haptics::Trigger(HapticType::Selection);
    EXPECT_EQ(Haptics::Recording()->Played(),
              (std::vector<HapticType>{HapticType::Vibrate, HapticType::HeavyImpact, HapticType::Selection}));
    Haptics::Release();
    EXPECT_FALSE(Haptics::IsInitialized());
    Haptics::Trigger(HapticType::Vibrate);
}

TEST_F(HapticsTest, DeviceLookupNeverFailsInit) {
    // Here there is no rumble device (or none SDL can open): Init still ends with a backend and
    // triggers are safe whichever backend it is.
    Haptics::Init();
    ASSERT_TRUE(Haptics::IsInitialized());
    Haptics::Trigger(HapticType::Vibrate);
    if (auto* recording = Haptics::Recording()) {
        EXPECT_EQ(recording->Played(), std::vector<HapticType>{HapticType::Vibrate});
    }
    Haptics::Release();
    Haptics::Init();  // and again after a release (the SDL subsystems were shut cleanly)
    EXPECT_TRUE(Haptics::IsInitialized());
}

TEST_F(HapticsTest, EveryPatternIsAPlayableRumble) {
    for (int i = 0; i <= static_cast<int>(HapticType::HeavyImpact); ++i) {
        const pkg::HapticPattern p = pkg::PatternFor(static_cast<HapticType>(i));
        SCOPED_TRACE(i);
        EXPECT_GT(p.durationMs, 0u);
        EXPECT_GT(p.lowFrequency + p.highFrequency, 0.f);
        EXPECT_LE(p.lowFrequency, 1.f);
        EXPECT_LE(p.highFrequency, 1.f);
    }
}
