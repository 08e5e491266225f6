// The launch window, the chapter strip and the two counters on their authored templates: the
// parts each view looks up, what the buttons call, what each message refreshes, and the texts
// in the player's language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/datatable/DataTableComponent.h"
#include "game/data/DRChariot.h"
#include "game/data/DRWeapon.h"
#include "game/progress/BuyCarComponent.h"
#include "game/runtime/DataMessageNames.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIChapterModel.h"
#include "game/ui/windows/UIChapterView.h"
#include "game/ui/windows/UIDollarView.h"
#include "game/ui/windows/UIEnemyCountModel.h"
#include "game/ui/windows/UIEnemyCountView.h"
#include "game/ui/windows/UILaunchModel.h"
#include "game/ui/windows/UILaunchView.h"
#include "tests/game/ui/windows/StageHudFixture.h"
#include "tests/support/FixtureScene.h"

namespace {

using Korvane::BuyCarComponent;
using Korvane::ProgressKeys;
using Korvane::Settings;

class StageHud : public KorvaneUiTest::StageHudWindowsTest {
protected:
    // A missing part or text component yields a marker with the path instead of an empty string,
    // so a failed comparison tells which node was not found.
    std::string Text(const std::string& window, const std::string& path) const {
        eng::GameObject* part = Part(window, path);
        const eng::Text* text = part ? part->GetComponent<eng::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
};

// Looks the paths up in the opened windows, so a node renamed or moved in a template fails here by
// its path rather than as a null somewhere in a view.
TEST_F(StageHud, EveryTemplateHoldsThePartsItsViewLooksUp) {
    std::vector<std::string> chapter = {"BackGround", "BackGround/BossHeadIcon", "BackGround/ChapterNumber"};
    // Eight slots with two kinds and three nodes each add 48 paths. The empty child stands for the
    // kind's own node, as in BackGround/Chapter0/Normal.
    for (int n = 0; n < 8; ++n)
        for (const char* kind : {"Normal", "Reward"})
            for (const char* child : {"", "/Current", "/ComPlete"})
                chapter.push_back("BackGround/Chapter" + std::to_string(n) + "/" + kind + child);
    const struct {
        const char* window;
        std::vector<std::string> paths;
    } windows[] = {
        {"UILaunch", {"ButtonStart", "ButtonSetting", "ButtonChangeCar", "ButtonChangeCar/RedPoint", "ButtonGetNewCar"}},
        {"UIChapter", chapter},
        {"UIEnemyCount", {"Enemy/Icon/Count", "Neutral/Icon/Count"}},
        {"UIDollar", {"Bg/DollarIcon", "Bg/DollarIcon/DollarNum"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        // All four windows get the same argument. UIChapter takes it as its show type, where 0 is
        // one of the placements checked further down.
        ASSERT_NE(OpenLoaded(w.window, {int32_t{0}}), nullptr);
        for (const std::string& path : w.paths) EXPECT_NE(Part(w.window, path), nullptr) << path;
    }
    EXPECT_EQ(Reports(""), 0u) << "templates and sprites load cleanly";
}

// Pins the order inside the click: the hook runs while the window is still open, and the close
// follows before Click returns, as no frame is stepped in between.
TEST_F(StageHud, LaunchStartRunsTheGamesLaunchThenCloses) {
    std::vector<std::string> calls;
    // Records whether the window was open at the moment of the call; checking after the click
    // could not tell the two orders apart.
    hooks->launchStart = [&] { calls.push_back(IsOpen("UILaunch") ? "start while open" : "start after close"); };
    ASSERT_NE(OpenLoaded("UILaunch"), nullptr);
    auto* view = ViewOf<Korvane::UILaunchView>("UILaunch");
    ASSERT_NE(view->StartButton()->NativeButton(), nullptr);
    // Clicks the native button under the UIButton, which also proves that the two are wired
    // together. The second half clicks the UIButton directly.
    view->StartButton()->NativeButton()->Click();
    EXPECT_EQ(calls, std::vector<std::string>{"start while open"});
    EXPECT_FALSE(IsOpen("UILaunch"));
    // Destroys the closed window but not its model, which must afterwards be reachable through
    // GetKeepModel with its own type.
    manager->DestroyWindow("UILaunch", false);
    EXPECT_NE(dynamic_cast<Korvane::UILaunchModel*>(manager->GetKeepModel("UILaunch")), nullptr) << "kept";
    // Without a game the button still closes the window.
    hooks->launchStart = nullptr;
    ASSERT_NE(OpenLoaded("UILaunch"), nullptr);
    ViewOf<Korvane::UILaunchView>("UILaunch")->StartButton()->Click();
    EXPECT_FALSE(IsOpen("UILaunch"));
}

// Walks one launch window through the gift falling due, a car becoming affordable, that car being
// bought and the gift being claimed, then reopens it on both sides of the gift's conditions.
TEST_F(StageHud, LaunchFollowsTheCarShopAndLeadsToTheGarageAndTheGift) {
    // The car shop over the shipped tables, its first sign-in a day and a second back.
    fw::DataTableComponent::RegisterRowType<Korvane::DRChariot>("Korvane.DRChariot");
    // Row types are registered before the tables that use them are created and parsed.
    fw::DataTableComponent::RegisterRowType<Korvane::DRWeapon>("Korvane.DRWeapon");
    auto* tables = settings->GetGameObject().AddComponent<fw::DataTableComponent>();
    std::string error;
    const auto shipped = [](const char* table) {
        return KorvaneUiTest::ReadFile(KorvaneUiTest::SourceDir() / "content/Assets/GameMain/Sources/DataTables" /
                                       (std::string(table) + ".txt"));
    };
    ASSERT_TRUE(tables->CreateDataTable<Korvane::DRChariot>()->ParseData(shipped("Chariot"), {}, error)) << error;
    ASSERT_TRUE(tables->CreateDataTable<Korvane::DRWeapon>()->ParseData(shipped("Weapon"), {}, error)) << error;
    auto* shop = settings->GetGameObject().AddComponent<BuyCarComponent>();
    constexpr int64_t kSecond = BuyCarComponent::TicksPerSecond;
    // Clock values are ticks, so the Unix seconds are scaled by the ticks per second and shifted
    // by the epoch's own tick count. The LL suffix keeps the product in 64 bits.
    const int64_t signIn = BuyCarComponent::UnixEpochTicks + 1767225600LL * kSecond;
    // One second past the waiting time, so the gift is just due. The last pass below uses one
    // second before it, which brackets the limit from both sides.
    int64_t now = signIn + BuyCarComponent::giftCarNeedTime + kSecond;
    // Captured by reference: assigning now later moves the shop's time without installing a new
    // clock.
    shop->clock = [&] { return now; };
    Settings::Set(settings, ProgressKeys::PlayerFirstSigninTime, std::to_string(signIn));
    Korvane::GameEntry::WorldSlots().DataTable = tables;
    Korvane::GameEntry::WorldSlots().CarComponent = shop;
    // Runs last, once the clock, the stored sign-in time, the tables and the slots are ready for
    // the shop to read.
    shop->Init();

    // The strip and the counter are opened only so that the garage button has something to close;
    // otherwise the IsOpen checks after it would hold trivially.
    ASSERT_NE(OpenLoaded("UIChapter", {int32_t{0}}), nullptr);
    ASSERT_NE(OpenLoaded("UIEnemyCount"), nullptr);
    ASSERT_NE(OpenLoaded("UILaunch"), nullptr);
    EXPECT_NE(manager->GetWindow("UIGiftCar", true), nullptr) << "a due gift opens its window";
    EXPECT_FALSE(Shown("UILaunch", "ButtonChangeCar/RedPoint")) << "no money, nothing affordable";
    EXPECT_TRUE(Shown("UILaunch", "ButtonGetNewCar"));

    // The red point has to change within this call, through the money message, since no frame is
    // stepped before the check.
    ASSERT_TRUE(money->SetPlayerMoney(2500.f));
    EXPECT_TRUE(Shown("UILaunch", "ButtonChangeCar/RedPoint")) << "the balance now covers car 10002";
    shop->SetCarAlreadyBought(10002);
    // The test sends the car message itself after marking the car as bought. The view must
    // recompute the red point while the message is delivered.
    Korvane::DataCenter::Instance().Broadcast(Korvane::DataMessageNames::ON_CARDATA_CHANGED,
                                              Korvane::DataArgs{Korvane::DataValue(false)});
    EXPECT_FALSE(Shown("UILaunch", "ButtonChangeCar/RedPoint")) << "owned now; the rest cost more";
    ASSERT_TRUE(shop->ClaimGift());
    EXPECT_FALSE(Shown("UILaunch", "ButtonGetNewCar")) << "the gift is taken";

    auto* view = ViewOf<Korvane::UILaunchView>("UILaunch");
    // Leads to the garage: the click closes the strip and the enemy counter and opens UIChangeCar,
    // all before it returns.
    view->ChangeCarButton()->Click();
    EXPECT_FALSE(IsOpen("UIChapter"));
    EXPECT_FALSE(IsOpen("UIEnemyCount"));
    EXPECT_NE(manager->GetWindow("UIChangeCar", true), nullptr);
    view->GetNewCarButton()->Click();
    Step();
    // Events returns a copy, so it is kept in a variable; begin and end taken from two separate
    // calls would belong to different vectors.
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "AC_playertouchbuy"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "AC_tomorrowgift"), events.end());

    // Reopened with the gift taken, or before it is due, the gift window stays shut.
    for (bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "not yet due");
        if (!taken) {
            // Undoes the claim in the store and moves the clock before the due time. The first
            // pass therefore tests a taken gift that is due, the second an untaken one that is
            // not.
            Settings::Set(settings, ProgressKeys::CarIsAlreadyBought, BuyCarComponent::giftCarID, false);
            now = signIn + BuyCarComponent::giftCarNeedTime - kSecond;
        }
        // The gift window is closed as well, so that finding it open afterwards could only mean
        // that the reopened launch window had opened it.
        manager->CloseWindow("UIGiftCar");
        manager->CloseWindow("UILaunch");
        Step();
        ASSERT_NE(OpenLoaded("UILaunch"), nullptr);
        EXPECT_EQ(manager->GetWindow("UIGiftCar", true), nullptr);
        // The button depends only on the gift being untaken, not on its being due: hidden in the
        // first pass, shown in the second.
        EXPECT_EQ(Shown("UILaunch", "ButtonGetNewCar"), !taken);
    }
}

// Slots below the stored stage are complete, the slot equal to it is current and the rest are
// plain. Stage 3 gives ccco----; stage 8 lies past the last slot, so all are complete and none is
// current.
TEST_F(StageHud, ChapterStripShowsTheStoredStageAndChapter) {
    const struct {
        int stage;
        const char* states;  // per slot: c complete, o current, - plain
    } cases[] = {{0, "o-------"}, {3, "ccco----"}, {7, "ccccccco"}, {8, "cccccccc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        // Stage and chapter are stored before the window opens, because the strip is checked for
        // what it reads on opening.
        Settings::Set(settings, ProgressKeys::GameStageIndex, c.stage);
        Settings::Set(settings, ProgressKeys::GameChapterIndex, 0);
        ASSERT_NE(OpenLoaded("UIChapter", {int32_t{0}}), nullptr);
        EXPECT_EQ(Text("UIChapter", "BackGround/ChapterNumber"), "Chapter 1") << "stored chapter 0 is the first";
        for (int n = 0; n < 8; ++n) {
            const std::string slot = "BackGround/Chapter" + std::to_string(n);
            // Odd slots show their Reward node and even ones their Normal node. The other kind
            // must be hidden, or two icons would overlap in one slot.
            const std::string kind = n % 2 == 1 ? "/Reward" : "/Normal";
            const std::string other = n % 2 == 1 ? "/Normal" : "/Reward";
            EXPECT_TRUE(Shown("UIChapter", slot + kind)) << slot;
            EXPECT_FALSE(Shown("UIChapter", slot + other)) << slot;
            EXPECT_EQ(Shown("UIChapter", slot + kind + "/ComPlete"), c.states[n] == 'c') << slot;
            EXPECT_EQ(Shown("UIChapter", slot + kind + "/Current"), c.states[n] == 'o') << slot;
        }
        // Closed so that the next case opens the strip anew and reads the new stage.
        manager->CloseWindow("UIChapter");
    }
    Settings::Set(settings, ProgressKeys::GameChapterIndex, 4);
    ASSERT_NE(OpenLoaded("UIChapter", {int32_t{0}}), nullptr);
    EXPECT_EQ(Text("UIChapter", "BackGround/ChapterNumber"), "Chapter 5");
}

// The show type chooses the height only; x stays at -97. A value beyond the known ones, here 5,
// lands in the same place as 2.
TEST_F(StageHud, ChapterStripSitsWhereItsOpenerAsks) {
    const struct {
        int showType;
        eng::Vector2 at;
    } cases[] = {{0, {-97.f, 686.f}}, {1, {-97.f, -47.f}}, {2, {-97.f, -368.f}}, {5, {-97.f, -368.f}}};
    for (const auto& c : cases) {
        // The strip is not closed between cases, so opening it again while it is open must also
        // apply the new show type.
        ASSERT_NE(OpenLoaded("UIChapter", {int32_t{c.showType}}), nullptr);
        const eng::Vector2 at = ViewOf<Korvane::UIChapterView>("UIChapter")->BackGround()->GetRectTransform()->GetAnchoredPosition();
        EXPECT_EQ(at.x, c.at.x) << c.showType;
        EXPECT_EQ(at.y, c.at.y) << c.showType;
    }
}

// Twelve fades of 0.3 s take 3.6 s, alternating between out and in. An even count ends on a fade
// in.
TEST_F(StageHud, TheCurrentSlotBlinksTwelveFadesAndEndsAsItWas) {
    Settings::Set(settings, ProgressKeys::GameStageIndex, 2);
    ASSERT_NE(OpenLoaded("UIChapter", {int32_t{0}}), nullptr);
    // This pointer is still used after the window is closed and reopened, so the test relies on
    // the strip keeping the same scene object throughout.
    const eng::Image* current = Part("UIChapter", "BackGround/Chapter2/Normal/Current")->GetComponent<eng::Image>();
    ASSERT_NE(current, nullptr);
    const float alpha = 1.f;  // as authored
    StepSeconds(0.3f);
    // The limits of 0.2 and 0.8 leave slack for frames that pass between the start of the blink
    // and the first timed step.
    EXPECT_LT(current->GetColor().a, 0.2f * alpha) << "faded out after one 0.3 s fade";
    StepSeconds(0.3f);
    EXPECT_GT(current->GetColor().a, 0.8f * alpha);
    // Brings the total to 3.9 s, past the 3.6 s of the blink. From here the alpha must match
    // exactly, not just nearly.
    StepSeconds(3.3f);
    EXPECT_EQ(current->GetColor().a, alpha) << "restored when the blink is over";
    // Reopened mid-blink: the image keeps its own colour, not a faded one.
    manager->CloseWindow("UIChapter");
    ASSERT_NE(OpenLoaded("UIChapter", {int32_t{0}}), nullptr);
    // Nine frames, about halfway through the first fade, so the image is visibly faded when the
    // window closes. The close itself must restore the alpha, as no frame follows.
    StepSeconds(0.15f);
    manager->CloseWindow("UIChapter");
    EXPECT_EQ(current->GetColor().a, alpha);
}

// Both counters must refresh during the message, without a frame in between, and stop following it
// once closed.
TEST_F(StageHud, CountersFollowTheirMessagesWhileOpen) {
    int enemies = 3, neutrals = 1;
    // The hooks return the locals by reference capture, so changing a local alters the next answer
    // but nothing on screen until the message is sent.
    hooks->enemyCount = [&] { return enemies; };
    hooks->neutralCount = [&] { return neutrals; };
    ASSERT_NE(OpenLoaded("UIEnemyCount"), nullptr);
    EXPECT_EQ(Text("UIEnemyCount", "Enemy/Icon/Count"), "3");
    EXPECT_EQ(Text("UIEnemyCount", "Neutral/Icon/Count"), "1");
    enemies = 12;
    neutrals = 0;
    Korvane::DataCenter::Instance().Broadcast(Korvane::DataMessageNames::ON_ENEMYCOUNT_CHANGED);
    EXPECT_EQ(Text("UIEnemyCount", "Enemy/Icon/Count"), "12");
    EXPECT_EQ(Text("UIEnemyCount", "Neutral/Icon/Count"), "0");
    manager->CloseWindow("UIEnemyCount");
    enemies = 40;
    Korvane::DataCenter::Instance().Broadcast(Korvane::DataMessageNames::ON_ENEMYCOUNT_CHANGED);
    // Looks at the model because the window is closed. It still holds 12 although the hook would
    // now answer 40.
    EXPECT_EQ(ModelOf<Korvane::UIEnemyCountModel>("UIEnemyCount")->enemyCount, 12) << "a closed counter listens no more";

    // Below 1000 the amount is shown plainly, with its fraction if it has one. From 1000 on it is
    // divided by 1000 and given two decimals and a K, so 2090 reads 2.09K; 12345 is pinned at
    // 12.34K, not 12.35K.
    const struct {
        float money;
        const char* shown;
    } cases[] = {{0.f, "0"}, {999.5f, "999.5"}, {1000.f, "1.00K"}, {2090.f, "2.09K"}, {12345.f, "12.34K"}};
    ASSERT_NE(OpenLoaded("UIDollar"), nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(money->SetPlayerMoney(c.money));  // broadcasts "OnMoneyDataChanged"
        EXPECT_EQ(Text("UIDollar", "Bg/DollarIcon/DollarNum"), c.shown) << c.money;
    }
}

// Covers a label from the launch, failed and video windows, and the chapter text, in which the
// number sits at a different place depending on the language.
TEST_F(StageHud, LabelsReadInThePlayersLanguage) {
    const struct {
        const char* language;
        const char* start;
        const char* chapter;
        const char* giveUp;
        const char* skip;
    } cases[] = {{"English", "Start", "Chapter 1", "Give up", "Skip"},
                 {"ChineseSimplified", "开始", "第 1 章", "放弃", "跳过"},
                 {"ChineseTraditional", "開始", "第 1 章", "放棄", "略過"},
                 {"Korean", "시작", "챕터 1", "포기", "건너뛰기"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        UseLanguage(c.language);
        // Windows of the previous language are destroyed so that the ones opened next build their
        // labels from the dictionary just loaded.
        manager->DestroyAllWindow(true);
        for (const char* window : {"UILaunch", "UIChapter", "UIFailed", "UIRewardVideo"})
            ASSERT_NE(OpenLoaded(window, {int32_t{0}}), nullptr);
        EXPECT_EQ(Text("UILaunch", "ButtonStart/Text"), c.start);
        EXPECT_EQ(Text("UIChapter", "BackGround/ChapterNumber"), c.chapter);
        EXPECT_EQ(Text("UIFailed", "FailedStep2/ButtonContinue/Text"), c.giveUp);
        EXPECT_EQ(Text("UIRewardVideo", "ButtonSkip/Text"), c.skip);
    }
}

}  // namespace

// The fixture that shows the launch window over the stage HUD (korvane --scene
// tests/fixtures/stage-windows.scene.json --screenshot ...): it loads cleanly with its sprites.
TEST(StageWindowsScene, TheFixtureShowsTheLaunchWindowOverTheHud) {
    // Runs on a scene file instead of the StageHud fixture, so no window is opened by code here;
    // the objects are looked up by name in the loaded scene.
    testsupport::FixtureScene scene(KorvaneUiTest::SourceDir());
    ASSERT_TRUE(scene.Load("stage-windows.scene.json"));
    for (const char* window : {"UIChapter", "UIDollar", "UIEnemyCount", "UILaunch"})
        EXPECT_NE(eng::GameObject::Find(window), nullptr) << window;
    const eng::GameObject* start = eng::GameObject::Find("ButtonStart");
    ASSERT_NE(start, nullptr);
    const eng::Image* image = start->GetComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    // A node and its Image can exist without their picture, so the sprite is checked separately.
    EXPECT_NE(image->GetSprite(), nullptr) << "the generated button sprite is found";
}
