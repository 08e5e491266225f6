// The loading window on its authored template and clips: which part shows and plays for each
// status, what happens when the clip ends, the kept model, the progress floor and the
// procedures' way in.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/windows/LoadingWindow.h"
#include "game/ui/windows/UILoadingAnimation.h"
#include "game/ui/windows/UILoadingModel.h"
#include "game/ui/windows/UILoadingView.h"
#include "game/ui/windows/UIWindows.h"
#include "tests/game/ui/framework/UiFrameworkFixture.h"

namespace {

using Korvane::UILoadingModel;
using Korvane::UILoadingView;

// Opens the real loading window through the window manager with a status and an optional end
// action, then steps frames and watches what it does. The status lives in a model that the manager
// keeps, so the tests read it through Model() even after the window is destroyed, while View()
// needs a window record. SetUp() must have put the template and clips into the source before a
// test opens the window. A nonzero status means the window is busy; StepUntilIdle() waits for it
// to drop to 0, and the tests then check the action count, the open state and the cover.
class LoadingWindow : public KorvaneUiTest::UiFrameworkTest {
protected:
    // Used both as the prefix of the keys in the source and as the path below the content
    // directory, so it keeps its trailing slash: clip names are appended to it directly.
    static constexpr const char* kUi = "Assets/GameMain/Sources/UI/";

    void SetUp() override {
        UiFrameworkTest::SetUp();
        Korvane::RegisterUiWindows();
        // The authored template and its clips, as the content tree has them.
        source.Add(std::string(kUi) + "UIWindows/UILoading.tmpl.json", AuthoredFile("UIWindows/UILoading.tmpl.json"));
        for (const char* clip : {"UILoadingCoverIn", "UILoadingCoverOut", "UILoadingPreload"}) {
            const std::string file = std::string("UIAnimations/") + clip + ".anim.json";
            source.Add(kUi + file, AuthoredFile(file));
        }
    }
    // Returns a value, so it can't use an ASSERT macro: a missing or empty file is recorded as a
    // failure and the test goes on with empty text. Later failures in the same test may just
    // follow from that one.
    static std::string AuthoredFile(const std::string& file) {
        const std::string text = KorvaneUiTest::ReadFile(KorvaneUiTest::SourceDir() / "content" / kUi / file);
        EXPECT_FALSE(text.empty()) << file;
        return text;
    }

    // Null until the window has been opened once, which StepUntilIdle() allows for; most tests
    // open the window before they dereference it.
    UILoadingModel* Model() const { return dynamic_cast<UILoadingModel*>(manager->GetKeepModel("UILoading")); }
    UILoadingView* View() const {
        Korvane::UIWindow* window = manager->GetWindow("UILoading");
        return window ? dynamic_cast<UILoadingView*>(window->View.get()) : nullptr;
    }
    bool IsOpen() const { return manager->GetWindow("UILoading", true) != nullptr; }
    // Steps until the status is 0 (at most `frames`); the frames it took.
    int StepUntilIdle(int frames = 240) {
        // Without a model, or with status 0 already, the loop ends at once and gives 0. A result
        // equal to `frames` means the limit was reached, so callers check the status as well as
        // the count.
        int n = 0;
        for (; n < frames && Model() && Model()->status != 0; ++n) Step();
        return n;
    }
};

TEST_F(LoadingWindow, EachStatusPlaysItsClipAndEndsAsItShould) {
    struct Case {
        int status;
        bool cover, preload;
        const char* clip;
        bool openAfterEnd;
    };
    const Case cases[] = {
        {-1, false, true, "UILoadingPreload", true},   // first load: the window stays, covering the hub
        {1, true, false, "UILoadingCoverIn", true},    // game over: covered, stays open
        {2, true, false, "UILoadingCoverOut", false},  // stage start: uncovered, closes itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        int ended = 0;
        // No case uses -99, so an end action that never ran can't pass for one that saw a real
        // status.
        int statusWhenActionRan = -99;
        // The action holds references to locals of this pass, so it must not run once the pass is
        // over.
        std::function<void()> act = [&] {
            ++ended;
            statusWhenActionRan = Model()->status;
        };
        ASSERT_NE(OpenLoaded("UILoading", {int32_t{c.status}, act}), nullptr);
        ASSERT_NE(Model(), nullptr) << "the model is kept";
        EXPECT_EQ(Model()->status, c.status);
        UILoadingView* view = View();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Cover(), nullptr);
        ASSERT_NE(view->Preload(), nullptr);
        EXPECT_EQ(view->Cover()->GetActive(), c.cover);
        EXPECT_EQ(view->Preload()->GetActive(), c.preload);
        Korvane::UILoadingAnimation* playing = c.cover ? view->Cover() : view->Preload();
        EXPECT_EQ(playing->CurrentClip(), c.clip);

        // Three frames are fewer than any of the three clips needs, so neither the status nor the
        // action may have changed yet.
        Step(3);
        EXPECT_EQ(Model()->status, c.status) << "still animating";
        EXPECT_EQ(ended, 0);
        EXPECT_GT(StepUntilIdle(), 0);
        EXPECT_EQ(Model()->status, 0);
        EXPECT_EQ(ended, 1) << "the end action runs once";
        // The action runs before the status clears; status 2 has closed the window (and so
        // disabled the model) first.
        EXPECT_EQ(statusWhenActionRan, c.openAfterEnd ? c.status : 0);
        EXPECT_EQ(IsOpen(), c.openAfterEnd);
        Step(30);
        EXPECT_EQ(ended, 1);
        // Status 2 has already closed its window by now, so this also closes a closed window,
        // which must not leave a report.
        manager->CloseWindow("UILoading");
    }
    EXPECT_EQ(Reports(""), 0u);
}

TEST_F(LoadingWindow, CoverClipsEndOpaqueAndClear) {
    ASSERT_NE(OpenLoaded("UILoading", {int32_t{1}}), nullptr);
    // The pointer is kept across the second opening below, so the test relies on the window
    // reusing the same cover object.
    auto* group = View()->Cover()->GetGameObject()->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    StepUntilIdle();
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.f) << "game over holds the cover";
    // Opened over the window that status 1 left open, so the clear-out starts from the opaque
    // cover checked just above.
    ASSERT_NE(OpenLoaded("UILoading", {int32_t{2}}), nullptr);
    StepUntilIdle();
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(LoadingWindow, StatusZeroShowsNothingAndNeverCallsBack) {
    int ended = 0;
    ASSERT_NE(OpenLoaded("UILoading", {int32_t{0}, std::function<void()>([&] { ++ended; })}), nullptr);
    EXPECT_FALSE(View()->Cover()->GetActive());
    EXPECT_FALSE(View()->Preload()->GetActive());
    // A fixed number of frames, because StepUntilIdle() would return at once for status 0 without
    // running any.
    Step(120);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Model()->status, 0);
    EXPECT_TRUE(IsOpen());
}

TEST_F(LoadingWindow, ProgressValueHurriesTheClip) {
    ASSERT_NE(OpenLoaded("UILoading", {int32_t{-1}}), nullptr);
    // Measures the clip's natural length in frames, the yardstick for the hurried run below.
    const int unhurried = StepUntilIdle();
    ASSERT_NE(OpenLoaded("UILoading", {int32_t{-1}}), nullptr);
    EXPECT_EQ(Model()->value, 0.f) << "each opening starts from no progress";
    // Set after opening, since an opening puts the value back to 0.
    Model()->value = 0.9f;
    Step();
    // The value is a floor and not an exact position, so the clip may already be past 0.9.
    EXPECT_GE(View()->Preload()->GetNormalizedTime(), 0.9f);
    // The added 1 counts the single Step() above. With about a tenth of the clip left, a clip of
    // 100 frames would need some 10 more, well under the 25 that the next check allows.
    const int hurried = StepUntilIdle() + 1;
    EXPECT_LT(hurried * 4, unhurried);
}

TEST_F(LoadingWindow, ClosingClearsTheStatusAndTheModelOutlivesTheWindow) {
    ASSERT_NE(OpenLoaded("UILoading", {int32_t{1}}), nullptr);
    Model()->value = 0.5f;
    // Destroyed in the middle of the clip, so the cleared status comes from the closing and not
    // from the clip's end.
    manager->DestroyWindow("UILoading", false);
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(Model()->status, 0);
    EXPECT_EQ(Model()->value, 0.f);
    // A new record reuses the kept model.
    UILoadingModel* kept = Model();
    ASSERT_NE(OpenLoaded("UILoading", {int32_t{-1}}), nullptr);
    EXPECT_EQ(Model(), kept);
    EXPECT_EQ(Model()->status, -1);
}

TEST_F(LoadingWindow, AStatusWithoutAClipIsReportedAndEndsAtOnce) {
    // The values just outside the handled range of -1 to 2.
    for (int status : {3, -2}) {
        SCOPED_TRACE(status);
        // Each pass expects exactly one report, so those of the pass before must be dropped first.
        Korvane::Logger::Reset();
        int ended = 0;
        ASSERT_NE(OpenLoaded("UILoading", {int32_t{status}, std::function<void()>([&] { ++ended; })}), nullptr);
        // Checked with no further Step(): the action has already run by the time the opening is
        // done.
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(Model()->status, 0) << "nobody waits for a clip that does not exist";
        EXPECT_EQ(Reports("has no clip"), 1u);
    }
}

TEST_F(LoadingWindow, TheProceduresOpenTheWindowAndReadItsStatus) {
    // Has to come before any opening. An empty result means there is no model yet, which callers
    // can tell from 0, an idle window.
    EXPECT_EQ(Korvane::LoadingWindow::Status(), std::nullopt) << "no model before the first opening";
    int ended = 0;
    ASSERT_TRUE(Korvane::LoadingWindow::Open(1, [&] { ++ended; }));
    // No frame is stepped in between: a procedure can poll the status straight after Open() and
    // won't mistake the new window for an idle one.
    EXPECT_EQ(Korvane::LoadingWindow::Status(), std::optional<int>(1));
    StepUntilIdle();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Korvane::LoadingWindow::Status(), std::optional<int>(0));
    ASSERT_TRUE(Korvane::LoadingWindow::Open(-1));
    EXPECT_EQ(Korvane::LoadingWindow::Status(), std::optional<int>(-1));
}

}  // namespace
