// The failure and boss-end windows on their authored templates: the failure window's delayed
// give-up button, its two steps and three exits (and a video that is not watched to the end),
// and the boss-end window's icons, texts and one-time reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/windows/UIBossEndModel.h"
#include "game/ui/windows/UIBossEndView.h"
#include "game/ui/windows/UIChapterModel.h"
#include "game/ui/windows/UIFailedView.h"
#include "tests/game/ui/windows/StageHudFixture.h"

namespace {

using Korvane::ProgressKeys;
using Korvane::Settings;

// Opens the failure and boss-end windows, presses their buttons and checks how the stage is left.
// The hooks installed in SetUp() record what the windows report: `quits` collects each stage
// result and `bossEndContinues` counts the boss-end exits, while the event log and the money show
// the side effects. A failure exit by video is answered frames after the press, so those tests
// step before they look. Simulated time drives the delayed give-up button and the stamp's
// appearance, which start over at each opening.
class StageEndWindows : public KorvaneUiTest::StageHudWindowsTest {
protected:
    void SetUp() override {
        StageHudWindowsTest::SetUp();
        // The view passed to the hook is copied into a string, because it need not outlive the
        // call.
        hooks->quitGame = [this](std::string_view result) { quits.emplace_back(result); };
        hooks->bossEndContinue = [this] { ++bossEndContinues; };
    }
    Korvane::UIFailedView* Failed() const { return ViewOf<Korvane::UIFailedView>("UIFailed"); }
    // Presses a button the way a pointer would: through the engine button.
    static void Press(Korvane::UIButton* button) {
        // Leaves the helper before the click below would use a null button.
        ASSERT_NE(button->NativeButton(), nullptr);
        // The click's result tells whether it was taken, so pressing a hidden or disabled button
        // fails here instead of passing unnoticed.
        EXPECT_TRUE(button->NativeButton()->Click()) << "the button is shown and interactable";
    }
    bool Sent(const std::string& event) const {
        const std::vector<std::string> events = Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    std::string Text(const std::string& window, const std::string& path) const {
        eng::GameObject* part = Part(window, path);
        const eng::Text* text = part ? part->GetComponent<eng::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }

    std::vector<std::string> quits;
    int bossEndContinues = 0;
};

TEST_F(StageEndWindows, TemplatesHoldThePartsTheirViewsLookUp) {
    const struct {
        const char* window;
        std::vector<std::string> paths;
    } windows[] = {
        {"UIFailed", {"FailedStep1", "FailedStep1/ButtonVideo", "FailedStep1/ButtonContinue", "FailedStep2",
                      "FailedStep2/ButtonVideo", "FailedStep2/ButtonContinue"}},
        {"UIBossEnd", {"ButtonContinue", "Chapter1/Complete", "LastScene/SceneIcon", "NextScene/SceneIcon",
                       "Bg/TextTitle", "Bg/TargetName", "Bg/TextReward", "Bg/SceneIcon", "Bg/BossIcon"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        ASSERT_NE(OpenLoaded(w.window), nullptr);
        // A non-fatal check per path, so one run lists all the missing parts. The paths are
        // written out here, so a part renamed in a template has to be renamed in this list too.
        for (const std::string& path : w.paths) EXPECT_NE(Part(w.window, path), nullptr) << path;
    }
    EXPECT_EQ(Reports(""), 0u);
}

TEST_F(StageEndWindows, GivingUpIsOfferedOnlyAfterTwoSeconds) {
    // The second pass reopens the same window to show that the delay is counted from each opening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_NE(OpenLoaded("UIFailed"), nullptr);
        EXPECT_TRUE(Shown("UIFailed", "FailedStep1/ButtonVideo")) << "the video continue is there at once";
        EXPECT_FALSE(Shown("UIFailed", "FailedStep1/ButtonContinue"));
        EXPECT_FALSE(Shown("UIFailed", "FailedStep2"));
        StepSeconds(1.9f);
        EXPECT_FALSE(Shown("UIFailed", "FailedStep1/ButtonContinue"));
        // 1.9 + 0.15 = 2.05 seconds, so the two checks sit closely on either side of the
        // two-second mark.
        StepSeconds(0.15f);
        EXPECT_TRUE(Shown("UIFailed", "FailedStep1/ButtonContinue"));
        // Reopening starts the delay over.
        manager->CloseWindow("UIFailed");
        // Longer than the delay, while the window is closed: a timer that kept running would have
        // the button visible at the next opening's first check.
        StepSeconds(3.f);
    }
}

TEST_F(StageEndWindows, EachExitQuitsTheStageOnceAndCloses) {
    const struct {
        const char* name;
        bool viaStep2;
        bool video;
        const char* result;
        // The events in the order they must be sent, the video's reward last because it is sent
        // when the video is answered.
        std::vector<const char*> events;
    } cases[] = {
        {"step 1 video", false, true, "GameReturn", {"AC_keepplay", "AC_GetVideoReward"}},
        {"step 2 video", true, true, "GameReturn", {"AC_playergodie", "AC_continuegame", "AC_GetVideoReward"}},
        {"give up", true, false, "GameFail", {"AC_playergodie", "AC_playergameover"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quits.clear();
        // The log keeps growing over the three cases, so the length before this one marks where
        // its own events begin.
        const std::size_t eventsBefore = Events().size();
        ASSERT_NE(OpenLoaded("UIFailed"), nullptr);
        ASSERT_NE(OpenLoaded("UIChapter", {int32_t{1}}), nullptr);
        // The way to the second step is the give-up button, which appears only after two seconds.
        StepSeconds(2.1f);
        if (c.viaStep2) {
            Press(Failed()->Step1Continue());
            EXPECT_FALSE(Shown("UIFailed", "FailedStep1"));
            EXPECT_TRUE(Shown("UIFailed", "FailedStep2"));
            auto* chapter = ModelOf<Korvane::UIChapterModel>("UIChapter");
            EXPECT_TRUE(IsOpen("UIChapter"));
            EXPECT_EQ(chapter->ShowType, 2) << "the strip moves beside the second step";
        }
        Korvane::UIFailedView* view = Failed();
        // The one case without a video goes through the second step, so the last branch can always
        // take that step's give-up button.
        Press(c.video ? (c.viaStep2 ? view->Step2Video() : view->Step1Video()) : view->Step2Continue());
        Step(3);  // the video answers in a later frame
        // Comparing the whole list also fails if the stage was quit twice.
        EXPECT_EQ(quits, std::vector<std::string>{c.result});
        EXPECT_FALSE(IsOpen("UIFailed"));
        const std::vector<std::string> all = Events();
        // Cuts off the events of earlier cases. For "step 2 video" this leaves the death, the
        // continue and the reward, in that order.
        const std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(eventsBefore), all.end());
        EXPECT_EQ(sent, std::vector<std::string>(c.events.begin(), c.events.end()));
    }
}

TEST_F(StageEndWindows, AVideoNotWatchedToTheEndChangesNothing) {
    // Skip and None are the two ways to get no reward here; in both, the window must stay open on
    // the step where the button was pressed.
    for (pkg::AdsMode mode : {pkg::AdsMode::Skip, pkg::AdsMode::None}) {
        SCOPED_TRACE(pkg::ToString(mode));
        ads->SetMode(mode);
        ASSERT_NE(OpenLoaded("UIFailed"), nullptr);
        StepSeconds(2.1f);
        Press(Failed()->Step1Video());
        Step(3);
        EXPECT_TRUE(quits.empty());
        EXPECT_TRUE(IsOpen("UIFailed"));
        EXPECT_TRUE(Shown("UIFailed", "FailedStep1"));
        // The first step's buttons still have to work after the failed video, since this press is
        // what leads to the second step.
        Press(Failed()->Step1Continue());
        Press(Failed()->Step2Video());
        Step(3);
        EXPECT_TRUE(quits.empty());
        EXPECT_TRUE(Shown("UIFailed", "FailedStep2")) << "still on the second step";
        manager->CloseWindow("UIFailed");
    }
    // Checked after both modes, so no reward event may have come from any of the four presses.
    EXPECT_FALSE(Sent("AC_GetVideoReward"));
}

TEST_F(StageEndWindows, AVideoEndingAfterTheWindowClosedQuitsNothing) {
    ASSERT_NE(OpenLoaded("UIFailed"), nullptr);
    Press(Failed()->Step1Video());
    // Closed before any frame runs, so the video's answer finds the window gone.
    manager->CloseWindow("UIFailed");  // the stage was left some other way meanwhile
    Step(3);
    // Shows that the video did complete. Without this, an empty list of quits could just mean that
    // no answer ever came.
    EXPECT_TRUE(Sent("AC_GetVideoReward"));
    EXPECT_TRUE(quits.empty());
}

TEST_F(StageEndWindows, BossEndShowsTheNextChapterAndPaysItsRewardOnce) {
    // Map index 1 selects the sand and grass icons checked below, and chapter index 1 is shown as
    // "Chapter 2".
    Settings::Set(settings, ProgressKeys::GameMapIndex, 1);
    Settings::Set(settings, ProgressKeys::GameChapterIndex, 1);
    ASSERT_TRUE(money->SetPlayerMoney(310.f));
    ASSERT_NE(OpenLoaded("UIBossEnd"), nullptr);
    EXPECT_EQ(Text("UIBossEnd", "Bg/TextTitle"), "Chapter 2");
    EXPECT_EQ(Text("UIBossEnd", "Bg/TargetName"), "VORTRAN CAR");
    EXPECT_EQ(Text("UIBossEnd", "Bg/TextReward"), "150");
    auto* view = ViewOf<Korvane::UIBossEndView>("UIBossEnd");
    const auto sprite = [&](const char* path) {
        return view->GetComponent<Korvane::UIImage>(path)->GetSpriteName();
    };
    EXPECT_EQ(sprite("Bg/SceneIcon"), "Sand.png");
    // The next scene and the panel show the same target icon; the last scene shows the one being
    // left.
    EXPECT_EQ(sprite("NextScene/SceneIcon"), "Sand.png");
    EXPECT_EQ(sprite("LastScene/SceneIcon"), "Grass.png");

    // The chapter-complete stamp pops in again at every opening.
    const eng::CanvasGroup* stamp = Part("UIBossEnd", "Chapter1/Complete")->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(stamp, nullptr);
    EXPECT_LT(stamp->GetAlpha(), 0.5f);
    StepSeconds(0.5f);
    EXPECT_EQ(stamp->GetAlpha(), 1.f);

    Press(view->ContinueButton());
    // 310 + 150 = 460, the balance before plus the reward shown in the window.
    EXPECT_EQ(money->PlayerMoney(), 460.f);
    EXPECT_EQ(bossEndContinues, 1);
    EXPECT_FALSE(IsOpen("UIBossEnd"));
    // Goes through the window's own button instead of Press(), so the tap arrives although the
    // window is closed and has to be refused by the reward's own guard.
    view->ContinueButton()->Click();  // a second tap that slipped through
    EXPECT_EQ(money->PlayerMoney(), 460.f) << "paid once per opening";
    ASSERT_NE(OpenLoaded("UIBossEnd"), nullptr);
    EXPECT_LT(stamp->GetAlpha(), 0.5f);
    Press(ViewOf<Korvane::UIBossEndView>("UIBossEnd")->ContinueButton());
    // A new opening allows one more payment: 460 + 150 = 610.
    EXPECT_EQ(money->PlayerMoney(), 610.f);
}

// Needs no window or fixture, because IconsFor() is static and depends on the map number it is
// given.
TEST(BossEndIcons, FollowTheMapTheChapterLeadsTo) {
    const struct {
        int map;
        const char* target;
        const char* previous;
    } cases[] = {{0, "", ""},          {1, "Sand.png", "Grass.png"}, {2, "Grass.png", "Sand.png"},
                 {3, "Sand.png", "Grass.png"}, {4, "Water.png", "Grass.png"}, {5, "Water.png", "Water.png"},
                 {6, "Sand.png", "Water.png"}, {7, "Sand.png", "Grass.png"}};
    for (const auto& c : cases) {
        const Korvane::UIBossEndView::SceneIcons icons = Korvane::UIBossEndView::IconsFor(c.map);
        EXPECT_EQ(icons.target, c.target) << c.map;
        EXPECT_EQ(icons.previous, c.previous) << c.map;
    }
}

}  // namespace
