// The reward-choice window on its authored template: the cards a draw shows, a free claim
// with and without video buys, the timed video and continue buttons, buying by video, a video
// that is skipped, and the dictionary's reward texts.

#include <gtest/gtest.h>

#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIChooseModel.h"
#include "game/ui/windows/UIChooseView.h"
#include "tests/game/ui/windows/StageWindowsFixture.h"

namespace {

using Korvane::UIChooseView;

// One row of each kind the window can give without a car: money at three tiers, speed and
// reload, so every draw has three offers.
constexpr const char* kRows =
    "\t80001\tCash Bag\t+100 money\t1\t100\t1\t0\t0\n"
    "\t80002\tCash Crate\t+250 money\t1\t250\t2\t0\t0\n"
    "\t80003\tJackpot\t+600 money\t1\t600\t3\t0\t0\n"
    "\t80021\tTuned Engine\tDrive 5% faster\t6\t0.05\t1\t0\t0\n"
    "\t80022\tTurbo\tDrive 10% faster\t6\t0.1\t2\t0\t0\n"
    "\t80031\tQuick Loader\tReload 5% faster\t7\t-0.05\t1\t0\t0\n"
    "\t80032\tAuto Loader\tReload 10% faster\t7\t-0.1\t2\t0\t0\n";

// Fills the catalogue with kRows before each test. The helpers look the window up again on every
// call, so they follow it as it opens and closes; a pointer a test keeps in a local does not. What
// was taken is read from the choice component, not from the window.
class ChooseWindow : public KorvaneUiTest::StageWindowsTest {
protected:
    void SetUp() override {
        StageWindowsTest::SetUp();
        Catalogue(kRows);
    }
    // Null when the manager returns no window or its view is of another class.
    UIChooseView* View() const {
        Korvane::UIWindow* window = manager->GetWindow("UIChoose");
        return window ? dynamic_cast<UIChooseView*>(window->View.get()) : nullptr;
    }
    Korvane::UIChooseModel* Model() const {
        Korvane::UIWindow* window = manager->GetWindow("UIChoose", true);
        return window ? dynamic_cast<Korvane::UIChooseModel*>(window->Model.get()) : nullptr;
    }
    bool IsOpen() const { return manager->GetWindow("UIChoose", true) != nullptr; }
    // A missing part counts as not shown. An expectation that something is visible then fails
    // cleanly, but one that it is hidden also passes when the part does not exist.
    static bool Shown(const Korvane::UIBaseComponent* part) { return part && part->GetActive(); }
    // Adds up the counts per item id, so taking one id twice counts as two and an entry with count
    // 0 adds nothing.
    int Taken() const {
        int n = 0;
        for (const auto& [id, count] : choice->AlredayGetItem) n += count;
        return n;
    }
    // Converts to steps at 60 a second, plus one so that a timer due exactly at s has passed: 0.5
    // gives 31 steps, 3 gives 181.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f) + 1); }
};

TEST_F(ChooseWindow, CardsShowTheDrawnOffers) {
    ASSERT_NE(OpenLoaded("UIChoose", {false}), nullptr);
    UIChooseView* view = View();
    Korvane::UIChooseModel* model = Model();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->offerCount, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The cards are compared with what the model drew, not with fixed rows, so the test holds
        // whichever offers come up. An item of level 2, for example, needs "Level2Bg.png".
        const auto& item = model->item[static_cast<std::size_t>(i)];
        EXPECT_TRUE(Shown(view->Card(i)));
        EXPECT_TRUE(Shown(view->ClaimButton(i)));
        EXPECT_FALSE(Shown(view->VideoButton(i)));
        EXPECT_EQ(view->Card(i)->GetSpriteName(), "Level" + std::to_string(item.ItemLevel) + "Bg.png");
        EXPECT_EQ(view->Icon(i)->GetSpriteName(),
                  std::string(Korvane::ThreeToOneComponent::TypeName(item.ChooseItemType)) + ".png");
        EXPECT_EQ(view->Title(i)->GetText(), item.Name);
        EXPECT_EQ(view->Describe(i)->GetText(), item.Description);
    }
    EXPECT_FALSE(Shown(view->ContinueButton()));
}

TEST_F(ChooseWindow, WithoutVideoBuysOneClaimGoesOnAtOnce) {
    Korvane::SDKWrapper* ads = Ads(pkg::AdsMode::Complete);
    ASSERT_NE(OpenLoaded("UIChoose", {false}), nullptr);
    View()->ClaimButton(1)->Click();
    EXPECT_EQ(Taken(), 1);
    EXPECT_EQ(chooseContinues, 1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(std::count(ads->SentEvents().begin(), ads->SentEvents().end(), "AC_choice"), 1);
    // Waits past both the one-second and the two-second delay. A timer still running after the
    // close would show up here as a second continue.
    Seconds(3.f);
    EXPECT_EQ(chooseContinues, 1);
}

TEST_F(ChooseWindow, VideoButtonsAfterOneSecondContinueAfterTwo) {
    Ads(pkg::AdsMode::Complete);
    ASSERT_NE(OpenLoaded("UIChoose", {true}), nullptr);
    UIChooseView* view = View();
    // The claimed card may or may not be a money card, so the last check only asks that the
    // balance has not dropped.
    const float before = money->PlayerMoney();
    view->ClaimButton(0)->Click();
    EXPECT_FALSE(Shown(view->Card(0)));
    // The free claim is used up for the whole window, so the buttons of the untouched cards go as
    // well.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(view->ClaimButton(i))) << i;
    // A second claim is not possible: the buttons are gone and the view ignores it.
    view->OnClick(1);
    EXPECT_EQ(Taken(), 1);
    EXPECT_EQ(chooseContinues, 0);
    // 31 steps after the claim, still short of the one-second mark at 60.
    Seconds(0.5f);
    EXPECT_FALSE(Shown(view->VideoButton(1)));
    // 37 more steps make 68: past one second, short of two. The two cards left get their video
    // buttons, card 0 was taken and gets none, and continue is still hidden.
    Seconds(0.6f);
    EXPECT_FALSE(Shown(view->VideoButton(0)));
    EXPECT_TRUE(Shown(view->VideoButton(1)));
    EXPECT_TRUE(Shown(view->VideoButton(2)));
    EXPECT_FALSE(Shown(view->ContinueButton()));

    // A completed video takes the card; the 1-second timer does not bring its button back.
    view->VideoButton(2)->Click();
    // A few steps for the video's result to arrive.
    Step(3);
    EXPECT_EQ(Taken(), 2);
    EXPECT_TRUE(Model()->itemChoosed[2]);
    EXPECT_FALSE(Shown(view->Card(2)));
    EXPECT_FALSE(Shown(view->VideoButton(2)));
    // 73 more steps bring the total since the claim to 144, past the two-second mark at 120.
    Seconds(1.2f);
    EXPECT_TRUE(Shown(view->ContinueButton()));
    EXPECT_FALSE(Shown(view->VideoButton(2)));
    EXPECT_TRUE(Shown(view->VideoButton(1)));

    view->ContinueButton()->Click();
    EXPECT_EQ(chooseContinues, 1);
    EXPECT_FALSE(IsOpen());
    // The view is still read after its window has closed; closing must have stopped its timers.
    EXPECT_FALSE(view->TimersRunning());
    EXPECT_GE(money->PlayerMoney(), before);
}

TEST_F(ChooseWindow, ASkippedVideoLeavesTheCardToTryAgain) {
    Ads(pkg::AdsMode::Skip);
    ASSERT_NE(OpenLoaded("UIChoose", {true}), nullptr);
    UIChooseView* view = View();
    view->ClaimButton(0)->Click();
    Seconds(1.1f);
    ASSERT_TRUE(Shown(view->VideoButton(1)));
    view->VideoButton(1)->Click();
    Step(3);
    // Only the free claim counts. The skipped video gives nothing, and the card, its button and
    // the model's mark stay as they were before the click.
    EXPECT_EQ(Taken(), 1);
    EXPECT_TRUE(Shown(view->Card(1)));
    EXPECT_TRUE(Shown(view->VideoButton(1)));
    EXPECT_FALSE(Model()->itemChoosed[1]);
}

TEST_F(ChooseWindow, RewardTextsComeFromTheDictionary) {
    texts->SetLanguage(fw::Language::ChineseSimplified);
    std::string xml = R"(<Dictionaries><Dictionary Language="ChineseSimplified">)";
    // Covers every id in kRows, since any of them may be drawn. For 80002 this adds the key
    // ThreeToOne.80002.Name with the value 名80002.
    for (const char* id : {"80001", "80002", "80003", "80021", "80022", "80031", "80032"})
        xml += std::string(R"(<String Key="ThreeToOne.)") + id + R"(.Name" Value="名)" + id + R"("/>)";
    xml += R"(<String Key="Choose.Claim" Value="领取"/></Dictionary></Dictionaries>)";
    ASSERT_TRUE(texts->ParseData(xml));
    ASSERT_NE(OpenLoaded("UIChoose", {false}), nullptr);
    for (int i = 0; i < 3; ++i) {
        const auto& item = Model()->item[static_cast<std::size_t>(i)];
        EXPECT_EQ(View()->Title(i)->GetText(), "名" + std::to_string(item.ID));
        // No description in this dictionary: the table's text stays.
        EXPECT_EQ(View()->Describe(i)->GetText(), item.Description);
    }
    // The button label is looked up by its own key, Choose.Claim, not by an item's id.
    EXPECT_EQ(View()->GetComponent<Korvane::UIText>("BG/Item1/ClaimButton/Label")->GetText(), "领取");
}

TEST_F(ChooseWindow, ADryCatalogueHidesTheEmptyCards) {
    // The same component under a second name, not a copy, so the edits below change what the
    // window draws from.
    Korvane::ThreeToOneComponent* small = choice;
    small->AllChooseItem.resize(1);  // money level 1 only: one offer
    // Reset to match the single row left; with its count at 0, Taken() starts from nothing.
    small->AlredayGetItem = {{80001, 0}};
    ASSERT_NE(OpenLoaded("UIChoose", {false}), nullptr);
    EXPECT_EQ(Model()->offerCount, 1);
    EXPECT_TRUE(Shown(View()->Card(0)));
    EXPECT_FALSE(Shown(View()->Card(1)));
    EXPECT_FALSE(Shown(View()->Card(2)));
    View()->OnClick(2);  // an empty slot takes nothing
    EXPECT_EQ(Taken(), 0);
}

}  // namespace
