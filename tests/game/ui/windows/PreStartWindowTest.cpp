// The pre-start window on its authored template: prices, effects and which upgrades can be
// bought, a purchase and the refresh it causes, a capped level, the dictionary's labels and the
// start press.

#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerTrigger.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/windows/UIPreStartModel.h"
#include "game/ui/windows/UIPreStartView.h"
#include "tests/game/ui/windows/StageWindowsFixture.h"

namespace {

using Korvane::UIPreStartView;

class PreStartWindow : public KorvaneUiTest::StageWindowsTest {
protected:
    UIPreStartView* View() const {
        Korvane::UIWindow* window = manager->GetWindow("UIPreStart");
        return window ? dynamic_cast<UIPreStartView*>(window->View.get()) : nullptr;
    }
    std::string Text(const char* path) const {
        auto* text = View()->GetComponent<Korvane::UIText>(path);
        return text && text->GetText() ? *text->GetText() : "<none>";
    }
    bool IsOpen() const { return manager->GetWindow("UIPreStart", true) != nullptr; }
};

TEST_F(PreStartWindow, ShowsPricesAndEffectsAndEnablesWhatTheBalanceCovers) {
    ASSERT_TRUE(money->SetPlayerMoney(55.f));
    ASSERT_NE(OpenLoaded("UIPreStart"), nullptr);
    UIPreStartView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Text(UIPreStartView::HpCostPath), "50");
    EXPECT_EQ(Text(UIPreStartView::SpeedCostPath), "55");
    EXPECT_EQ(Text(UIPreStartView::AtkCostPath), "60");
    EXPECT_EQ(Text(UIPreStartView::HpEffectPath), "+0.00%");
    // 55 covers HP (50) and reload (exactly 55), not attack (60).
    EXPECT_TRUE(view->ButtonHpUp()->GetInteractable());
    EXPECT_TRUE(view->ButtonSpeedUp()->GetInteractable());
    EXPECT_FALSE(view->ButtonAtkUp()->GetInteractable());

    view->ButtonSpeedUp()->Click();
    EXPECT_EQ(upgrades->CurPlayerReloadSpeedUpLevel(), 1);
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 0.f);
    EXPECT_EQ(Text(UIPreStartView::SpeedCostPath), "75");
    // The reload effect is negative: the plus sign stays before its minus sign.
    EXPECT_EQ(Text(UIPreStartView::SpeedEffectPath), "+-0.50%");
    EXPECT_FALSE(view->ButtonHpUp()->GetInteractable());
    EXPECT_FALSE(view->ButtonSpeedUp()->GetInteractable());
    EXPECT_EQ(Reports(""), 0u);
}

TEST_F(PreStartWindow, ACappedLevelStaysPressableAndChangesNothing) {
    upgrades->SetCurPlayerHpUpLevel(80);
    ASSERT_TRUE(money->SetPlayerMoney(900.f));
    ASSERT_NE(OpenLoaded("UIPreStart"), nullptr);
    UIPreStartView* view = View();
    EXPECT_EQ(Text(UIPreStartView::HpCostPath), "850");
    EXPECT_EQ(Text(UIPreStartView::HpEffectPath), "+40.00%");
    ASSERT_TRUE(view->ButtonHpUp()->GetInteractable());
    view->ButtonHpUp()->Click();
    EXPECT_EQ(upgrades->CurPlayerHpUpLevel(), 80);
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 900.f);
    // A balance change elsewhere reaches the window through the next upgrade broadcast.
    ASSERT_TRUE(money->SetPlayerMoney(10.f));
    view->ButtonAtkUp()->Click();
    EXPECT_FALSE(view->ButtonHpUp()->GetInteractable());
}

TEST_F(PreStartWindow, LabelsComeFromTheDictionary) {
    texts->SetLanguage(fw::Language::Korean);
    ASSERT_TRUE(texts->ParseData(R"(<Dictionaries><Dictionary Language="Korean">
        <String Key="PreStart.AtkUp" Value="공격력"/></Dictionary></Dictionaries>)"));
    ASSERT_NE(OpenLoaded("UIPreStart"), nullptr);
    EXPECT_EQ(Text("ButtonAtkUp/Label"), "공격력");
    // A key the dictionary lacks keeps the template's text.
    EXPECT_EQ(Text("ButtonHpUp/Label"), "Max HP");
}

TEST_F(PreStartWindow, StartActsOnPointerDownThenCloses) {
    ASSERT_NE(OpenLoaded("UIPreStart"), nullptr);
    eng::GameObject* start = View()->ButtonStart()->GetGameObject();
    auto* trigger = start->GetComponent<eng::PointerTrigger>();
    ASSERT_NE(trigger, nullptr);
    eng::PointerEventData press;
    View()->ButtonStart()->Click();  // a click alone does not start
    EXPECT_EQ(preStartContinues, 0);
    trigger->OnPointerDown(press);
    EXPECT_EQ(preStartContinues, 1);
    EXPECT_FALSE(IsOpen());
    // Closed, the window no longer follows the upgrades.
    upgrades->HpLevelUp();
    // Reopened on the pooled template, the press is answered once, not twice.
    ASSERT_NE(OpenLoaded("UIPreStart"), nullptr);
    View()->ButtonStart()->GetGameObject()->GetComponent<eng::PointerTrigger>()->OnPointerDown(press);
    EXPECT_EQ(preStartContinues, 2);
    EXPECT_EQ(Reports(""), 0u);
}

}  // namespace
