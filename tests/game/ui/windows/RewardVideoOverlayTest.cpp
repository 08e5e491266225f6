// The rewarded video of windowed runs: the overlay's countdown, its answers through the ads
// wrapper (completed at the end, skipped when closed before), and a failure-window continue
// paid with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEntry.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/windows/UIFailedView.h"
#include "game/ui/windows/UIRewardVideoView.h"
#include "tests/game/ui/windows/StageHudFixture.h"

namespace {

// Requests a rewarded video through the same entry point as the game and lets simulated seconds
// pass until the overlay answers or is closed. Request() counts the two possible answers in
// `completed` and `failed`, and Rewards() counts the reward events in the log, so both a missing
// and a doubled answer show up. The checks are tied to a video of five seconds. A derived fixture
// boots with no videos available to cover the request that gets no answer.
class RewardVideoOverlay : public KorvaneUiTest::StageHudWindowsTest {
protected:
    static constexpr const char* kOverlay = "UIRewardVideo";

    void SetUp() override {
        // Set before the base SetUp() so that the choice is in place while the fixture starts up.
        windowedAds = true;
        StageHudWindowsTest::SetUp();
    }
    // Asks for a video as the game's windows do; counts the answers.
    void Request() {
        Korvane::GameEntry::ShowRewardBasedVideo([this] { ++completed; }, [this] { ++failed; });
        // Stops as soon as the overlay's root exists. If none appears it gives up quietly after
        // ten frames, which the test without videos depends on.
        for (int i = 0; i < 10 && !Part(kOverlay, ""); ++i) Step();  // the overlay's template arrives
    }
    std::string Countdown() const {
        eng::GameObject* part = Part(kOverlay, "Countdown");
        return part ? part->GetComponent<eng::Text>()->GetText() : "<none>";
    }
    // Counts the events instead of looking for one, so that a reward paid twice is noticed.
    int Rewards() const {
        const std::vector<std::string> events = Events();
        return static_cast<int>(std::count(events.begin(), events.end(), "AC_GetVideoReward"));
    }

    int completed = 0;
    int failed = 0;
};

TEST_F(RewardVideoOverlay, CountsDownAndCompletesAtTheEnd) {
    Request();
    ASSERT_TRUE(IsOpen(kOverlay));
    EXPECT_EQ(Countdown(), "Reward in 5");
    StepSeconds(2.1f);
    // About 2.9 of the 5 seconds are left, and the text shows 3.
    EXPECT_EQ(Countdown(), "Reward in 3");
    const eng::Image* fill = Part(kOverlay, "Progress/Fill")->GetComponent<eng::Image>();
    // 2.1 of 5 seconds is 0.42, and the frames spent in Request() add a little; the tolerance
    // accepts 0.41 to 0.47.
    EXPECT_NEAR(fill->GetFillAmount(), 0.44f, 0.03f);
    EXPECT_EQ(completed, 0);
    // Brings the total to 5.1 seconds, just past the end.
    StepSeconds(3.f);
    EXPECT_FALSE(IsOpen(kOverlay));
    Step(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Rewards(), 1);
    // Longer than a whole video, so a countdown that was still running would answer again.
    StepSeconds(6.f);
    EXPECT_EQ(completed, 1) << "answered once";
}

TEST_F(RewardVideoOverlay, ClosedBeforeTheEndIsSkipped) {
    for (const bool bySkipButton : {true, false}) {
        SCOPED_TRACE(bySkipButton ? "skip button" : "closed by the game");
        // Both passes share one fixture, so the counts start over.
        completed = failed = 0;
        Request();
        StepSeconds(1.f);
        if (bySkipButton)
            ViewOf<Korvane::UIRewardVideoView>(kOverlay)->SkipButton()->NativeButton()->Click();
        else
            manager->DestroyAllWindow(true);
        EXPECT_FALSE(IsOpen(kOverlay));
        // With the second before it this exceeds the full five seconds: a countdown that outlived
        // the overlay would be caught completing.
        StepSeconds(6.f);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(failed, 1);
    }
    EXPECT_EQ(Rewards(), 0);
}

TEST_F(RewardVideoOverlay, ASecondRequestSkipsTheFirst) {
    Request();
    StepSeconds(1.f);
    int second = 0;
    Korvane::GameEntry::ShowRewardBasedVideo([&] { ++second; });
    // The first request had already used one second. The wait covers a full video for the second
    // one, and the single reward below shows that the first paid nothing.
    StepSeconds(5.5f);
    EXPECT_EQ(completed, 0) << "the first request's callbacks were replaced";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Rewards(), 1);
}

TEST_F(RewardVideoOverlay, TheFailureWindowsContinueIsPaidThroughIt) {
    std::vector<std::string> quits;
    hooks->quitGame = [&](std::string_view result) { quits.emplace_back(result); };
    ASSERT_NE(OpenLoaded("UIFailed"), nullptr);
    ViewOf<Korvane::UIFailedView>("UIFailed")->Step1Video()->NativeButton()->Click();
    Step();
    EXPECT_TRUE(IsOpen(kOverlay));
    EXPECT_TRUE(IsOpen("UIFailed")) << "the overlay plays over the window";
    // Five seconds for the video and a little more for its answer to reach the failure window.
    StepSeconds(5.2f);
    EXPECT_EQ(quits, std::vector<std::string>{"GameReturn"});
    EXPECT_FALSE(IsOpen("UIFailed"));
}

class RewardVideoOverlayWithoutVideos : public RewardVideoOverlay {
protected:
    // Calls Boot() itself to choose the ads mode and bypasses the parent's SetUp(), so the flag
    // has to be set again here.
    void SetUp() override {
        windowedAds = true;
        Boot(pkg::AdsMode::None);
    }
};

TEST_F(RewardVideoOverlayWithoutVideos, NothingShowsAndNothingAnswers) {
    Request();
    StepSeconds(6.f);
    EXPECT_FALSE(IsOpen(kOverlay));
    EXPECT_EQ(completed + failed, 0) << "a video that is not ready drops the request";
}

}  // namespace
