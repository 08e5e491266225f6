// HP bars follow their units on screen, fade after a change unless kept, go back to their pools,
// and the player's bar pops the money picked up.

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/entity/HPBarPoint.h"
#include "engine/ui/Image.h"
#include "game/presentation/BulletComponent.h"
#include "game/presentation/HPBarItem.h"
#include "game/presentation/MoneyComponent.h"
#include "tests/game/units/PickupFixture.h"

namespace KorvaneTest {
namespace {

// Each test shows a unit, sets the flags on its HPBarPoint, damages it, steps the game and reads
// the bar that HPBarComponent keeps for that point. The constructor builds what the component
// needs, a camera, a canvas root and three hidden bar templates, and steps once so that the
// component has started before a test body runs. Bars are looked up by point, and a test may hold
// on to a bar after it has left the active ones, because a pooled bar is only deactivated. The
// ammo slot test at the end builds its own world and shares none of this.
class HPBarTest : public PickupTest {
protected:
    HPBarTest() {
        auto* cameraObject = eng::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<eng::Camera>();
        // Ten units back on z and not rotated, so a unit at the origin projects to the middle of
        // the screen, which FollowsItsUnitOnScreen counts on.
        cameraObject->GetTransform().SetPosition({0.f, 0.f, -10.f});

        auto* root = eng::GameObject::Create("HPBars");
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<eng::Canvas>();
        root->AddComponent<eng::CanvasScaler>()->referenceResolution = {1080.f, 1920.f};
        bars = framework->AddComponent<HPBarComponent>();
        // The root and the templates must be in place before the Step below, in which the
        // component starts.
        bars->m_HPBarInstanceRoot = &root->GetTransform();
        bars->m_HPBarItemTemplate = MakeBar(root->GetTransform(), "PlayerBar", true);
        bars->m_HPBarItemTemplateBoos = MakeBar(root->GetTransform(), "BossBar", false);
        bars->m_HPBarItemTemplateEnemy = MakeBar(root->GetTransform(), "OtherBar", false);
        Step();  // the component starts and hooks itself into the targetable objects
        GameEntry::WorldSlots().HPBar = bars;
    }

    // The object goes inactive before any component is added and is returned that way, so the
    // item's fields are filled in while it is hidden. The two sliders sit on children of their own
    // because the health fill and the trailing fill hold different values after a hit. Only a
    // template made with withMoney can answer Money() with a pop.
    static eng::GameObject* MakeBar(eng::Transform& parent, const char* name, bool withMoney) {
        auto* bar = eng::GameObject::Create(name, &parent);
        bar->SetActive(false);
        bar->AddComponent<eng::RectTransform>();
        bar->AddComponent<eng::CanvasGroup>();
        auto* item = bar->AddComponent<HPBarItem>();
        auto slider = [&](const char* n) {
            auto* go = eng::GameObject::Create(n, &bar->GetTransform());
            go->AddComponent<eng::RectTransform>();
            return go->AddComponent<eng::Slider>();
        };
        item->m_HPBar = slider("HP");
        item->m_HpSlowAction = slider("Slow");
        if (withMoney) {
            auto* pop = eng::GameObject::Create("Money", &bar->GetTransform());
            pop->AddComponent<eng::RectTransform>();
            pop->AddComponent<eng::CanvasGroup>();
            auto* text = eng::GameObject::Create("Text", &pop->GetTransform());
            text->AddComponent<eng::RectTransform>();
            auto* money = bar->AddComponent<MoneyComponent>();
            money->moneyParent = &pop->GetTransform();
            money->moneyText = text->AddComponent<eng::Text>();
        }
        return bar;
    }

    // The flags can be set after the unit is shown because the bar is chosen at the first change
    // of health, not at the show. With keepShow that first change is made here and costs 1 health,
    // so the tests that compare exact fill ratios pass false.
    PickupUnit* ShowPointUnit(CampType camp, bool isPlayer, bool isBoos, bool keepShow, eng::Vector3 at = {}) {
        PickupUnit* unit = ShowUnit(camp, at);
        HPBarPoint* point = unit->hpbarPoint();
        point->isPlayer = isPlayer;
        point->isBoos = isBoos;
        point->keepShow = keepShow;
        if (keepShow) Hit(*unit, 1.f);  // the anchor came with the unit; its first change shows the bar
        return unit;
    }

    // A unit starts with 100 health, so the default hit takes a tenth of the bar. There is no
    // attacker.
    void Hit(PickupUnit& unit, float damage = 10.f) { unit.ApplyDamage(nullptr, damage, DamageType::normalDamage, 0, 0); }

    // Null while the point has no active bar: before the first damage, for a plain enemy, and once
    // the bar has faded out.
    HPBarItem* BarOf(PickupUnit& unit) { return bars->GetActiveHPBarItem(*unit.hpbarPoint()); }

    HPBarComponent* bars = nullptr;
};

TEST_F(HPBarTest, WhoGetsABar) {
    struct Case {
        const char* name;
        CampType camp;
        bool isPlayer, isBoos;
        bool shown;
        // The expected PoolIndex: 1 for the player template, 2 for the boss one, 0 for the other.
        // The plain enemy's 0 is not compared, since the loop moves on when there is no bar.
        int pool;
    };
    for (const Case& c : {Case{"the player's car", CampType::Player, true, false, true, 1},
                          Case{"a boss", CampType::Enemy, false, true, true, 2},
                          Case{"a plain enemy", CampType::Enemy, false, false, false, 0},
                          Case{"a neutral unit", CampType::Neutral, false, false, true, 0}}) {
        SCOPED_TRACE(c.name);
        PickupUnit* unit = ShowPointUnit(c.camp, c.isPlayer, c.isBoos, false);
        // 100 - 3 * 10 = 70, hence the 0.7 that both fills must reach.
        for (int i = 0; i < 3; ++i) Hit(*unit);
        HPBarItem* bar = BarOf(*unit);
        ASSERT_EQ(bar != nullptr, c.shown);
        if (!bar) continue;
        EXPECT_EQ(bar->PoolIndex, c.pool);
        Step(30);
        EXPECT_FLOAT_EQ(bar->m_HPBar->GetValue(), 0.7f);
        EXPECT_FLOAT_EQ(bar->m_HpSlowAction->GetValue(), 0.7f) << "the trailing fill catches up";
    }
}

TEST_F(HPBarTest, FollowsItsUnitOnScreen) {
    // Kept shown, so the bar cannot fade out during the steps below.
    PickupUnit* unit = ShowPointUnit(CampType::Player, true, false, true);
    Step();
    HPBarItem* bar = BarOf(*unit);
    ASSERT_NE(bar, nullptr);
    auto* rect = bar->GetGameObject().GetComponent<eng::RectTransform>();
    EXPECT_NEAR(rect->GetAnchoredPosition().x, 0.f, 1e-3f) << "a unit in front of the camera is in the middle";
    EXPECT_NEAR(rect->GetAnchoredPosition().y, 0.f, 1e-3f);
    unit->GetTransform().SetPosition({2.f, 1.f, 0.f});
    Step();
    // Only the direction and a clear distance are checked: the exact offset depends on the
    // camera's projection and the canvas scaling.
    EXPECT_GT(rect->GetAnchoredPosition().x, 10.f);
    EXPECT_GT(rect->GetAnchoredPosition().y, 10.f);
    unit->GetTransform().SetPosition({-2.f, 0.f, 0.f});
    Step();
    EXPECT_LT(rect->GetAnchoredPosition().x, -10.f);
    // A following camera's wobble moves the point by far less than a pixel: the bar stays, so
    // its canvas is not rebuilt for nothing.
    const eng::Vector2 placed = rect->GetAnchoredPosition();
    unit->GetTransform().SetPosition({-2.f + 1e-4f, 0.f, 0.f});
    Step();
    // Compared exactly on purpose, as a tolerance would also accept a bar that had been moved by a
    // fraction of a pixel.
    EXPECT_EQ(rect->GetAnchoredPosition(), placed);
}

TEST_F(HPBarTest, FadesAfterAChangeUnlessKeptShown) {
    for (bool keepShow : {false, true}) {
        SCOPED_TRACE(keepShow ? "kept shown" : "fading");
        PickupUnit* unit = ShowPointUnit(CampType::Neutral, false, false, keepShow);
        Hit(*unit);
        HPBarItem* bar = BarOf(*unit);
        ASSERT_NE(bar, nullptr);
        StepSeconds(0.75f);
        EXPECT_EQ(bar->Alpha(), 1.f) << "still fully shown before 0.8 s";
        // Now 1.25 s after the hit, which is past both the keep time and the fade. Only the bar
        // with keepShow is still active.
        StepSeconds(0.5f);
        EXPECT_EQ(BarOf(*unit) != nullptr, keepShow);
        EXPECT_EQ(bar->GetGameObject().ActiveSelf(), keepShow) << "a faded bar goes back to its pool";
    }
}

TEST_F(HPBarTest, APooledBarIsReusedAndResetForItsNewOwner) {
    PickupUnit* first = ShowPointUnit(CampType::Neutral, false, false, false);
    // Leaves the first unit at 0.5, a ratio that differs from both values expected for the second,
    // so a leftover fill would show.
    Hit(*first, 50.f);
    HPBarItem* bar = BarOf(*first);
    StepSeconds(1.5f);
    ASSERT_EQ(BarOf(*first), nullptr);
    PickupUnit* second = ShowPointUnit(CampType::Neutral, false, false, false);
    Hit(*second, 20.f);
    EXPECT_EQ(BarOf(*second), bar) << "the pooled bar comes back";
    // No step has run since the hit: the health fill goes to 0.8 at once, while the trailing fill
    // starts at the ratio from before the hit, 1.
    EXPECT_FLOAT_EQ(bar->m_HpSlowAction->GetValue(), 1.f) << "the trailing fill starts from the new unit's ratio";
    EXPECT_FLOAT_EQ(bar->m_HPBar->GetValue(), 0.8f);
}

TEST_F(HPBarTest, AHiddenUnitLosesItsBar) {
    // Kept shown, so only the hiding of the unit can take the bar away.
    PickupUnit* unit = ShowPointUnit(CampType::Player, true, false, true);
    Step();
    ASSERT_NE(BarOf(*unit), nullptr);
    EntityExtension::HideEntity(*unit);
    Step(2);
    EXPECT_TRUE(bars->ActiveHPBarItems().empty());
}

TEST_F(HPBarTest, EdgeClampMirrorsPointsBehindTheCamera) {
    PickupUnit* unit = ShowPointUnit(CampType::Player, true, false, true);
    Step();
    HPBarItem* bar = BarOf(*unit);
    ASSERT_NE(bar, nullptr);
    // The expected upper edge comes from the bar itself. The literal 100 and 200 below only have
    // to lie within the screen.
    const eng::Vector2 screen = bar->ScreenSize();
    struct Case {
        eng::Vector3 in, out;
    };
    // In front of the camera each axis is clamped to the screen: -50 becomes 0 and 99999 becomes
    // the height. With a negative z, x and y are negated first and then clamped, so (-100, -200)
    // becomes (100, 200), while (300, 400) becomes (-300, -400) and ends at (0, 0). z passes
    // through unchanged.
    for (const Case& c : {Case{{100.f, 200.f, 5.f}, {100.f, 200.f, 5.f}},
                          Case{{-50.f, 99999.f, 5.f}, {0.f, screen.y, 5.f}},
                          Case{{-100.f, -200.f, -5.f}, {100.f, 200.f, -5.f}},
                          Case{{300.f, 400.f, -1.f}, {0.f, 0.f, -1.f}}}) {
        EXPECT_EQ(bar->ParseScreenPoint(c.in), c.out);
    }
}

TEST_F(HPBarTest, MoneyPopsAddUpOnThePlayersBar) {
    PickupUnit* unit = ShowPointUnit(CampType::Player, true, false, true);
    Step();
    HPBarItem* bar = BarOf(*unit);
    ASSERT_NE(bar, nullptr);
    MoneyComponent* pop = bar->Money();
    ASSERT_NE(pop, nullptr);

    items->OnGetItem(items->FindRewardItem(80102));
    EXPECT_EQ(pop->popValue, 0) << "no pop without the player's point";
    EXPECT_EQ(money->PlayerMoney(), 12.5f) << "but the money is paid";

    bars->SetPlayerPoint(unit->hpbarPoint());
    items->OnGetItem(items->FindRewardItem(80101));
    // Short enough that the first pop is still up, so the second amount is added to it instead of
    // starting a new one.
    StepSeconds(0.3f);
    items->OnGetItem(items->FindRewardItem(80102));
    EXPECT_EQ(pop->moneyText->GetText(), "+17") << "5, then 12.5 truncated to 12";
    StepSeconds(1.2f);
    EXPECT_EQ(pop->popValue, 0);
    EXPECT_EQ(pop->moneyText->GetText(), "");
    // 12.5 + 5 + 12.5: the truncation affects the text of the pop, not the money paid.
    EXPECT_EQ(money->PlayerMoney(), 30.f);
}

TEST_F(HPBarTest, DamageWhileFadingRestartsTheBarWithoutJumping) {
    PickupUnit* unit = ShowPointUnit(CampType::Neutral, false, false, false);
    Hit(*unit, 20.f);
    HPBarItem* bar = BarOf(*unit);
    ASSERT_NE(bar, nullptr);
    // Past the 0.8 s keep time but before the end of the fade, so the second hit meets a
    // half-faded bar that still belongs to the unit.
    StepSeconds(0.95f);
    ASSERT_GT(bar->Alpha(), 0.f);
    ASSERT_LT(bar->Alpha(), 1.f) << "fading";
    Hit(*unit, 20.f);
    EXPECT_EQ(BarOf(*unit), bar);
    EXPECT_EQ(bar->Alpha(), 1.f);
    // The trailing fill had caught up with the first hit at 0.8. The second takes health to 60,
    // and the trailing fill must neither drop to 0.6 at once nor return to 1.
    EXPECT_FLOAT_EQ(bar->m_HpSlowAction->GetValue(), 0.8f) << "the trailing fill goes on from where it was";
    // 1.7 s after the first hit, when the bar would be long gone if the second had not restarted
    // the time.
    StepSeconds(0.75f);
    EXPECT_EQ(bar->Alpha(), 1.f) << "the keep time starts again";
}

TEST(AmmoSlots, ChargeFillsTheSlotsInOrder) {
    eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
    eng::RegisterCoreComponents(registry);
    eng::RegisterUiComponents(registry);
    eng::World world;
    auto* bar = eng::GameObject::Create("Bar");
    auto* parent = eng::GameObject::Create("Ammo", &bar->GetTransform());
    auto* slot = eng::GameObject::Create("Slot", &parent->GetTransform());
    auto* charge = eng::GameObject::Create("BulletCharge", &slot->GetTransform());
    charge->AddComponent<eng::RectTransform>();
    charge->AddComponent<eng::Slider>();
    auto* full = eng::GameObject::Create("BulletFull", &slot->GetTransform());
    full->AddComponent<eng::RectTransform>();
    full->AddComponent<eng::Image>();
    bar->SetActive(false);
    auto* ammo = bar->AddComponent<BulletComponent>();
    // The component is given only the parent and finds the slot's parts under it. This is set
    // while the bar is inactive, because activating it already hides the template.
    ammo->bulletParent = &parent->GetTransform();
    bar->SetActive(true);
    EXPECT_FALSE(slot->ActiveSelf()) << "the slot template is hidden";

    ammo->ResetBullet(4);
    ASSERT_EQ(ammo->bullet_charges.size(), 4u);
    ammo->ResetBullet(2);
    EXPECT_EQ(ammo->bullet_charges.size(), 2u);
    // The template plus the four slots made for ResetBullet(4). The lists hold only the slots in
    // use, so they shrink to 2 while the children stay.
    EXPECT_EQ(parent->GetTransform().ChildCount(), 5) << "slots are kept and hidden, not destroyed";
    ammo->ResetBullet(4);
    struct Case {
        float charge;
        std::vector<float> values;
        std::vector<bool> fulls;
    };
    // The charge is spread over four slots: 0.375 * 4 = 1.5 fills the first and puts the second at
    // half. A slot that becomes full keeps its slider value, so the 0.5 in the last two rows is
    // left from the second row and the rows must run in this order.
    for (const Case& c : {Case{0.f, {0.f, 0.f, 0.f, 0.f}, {false, false, false, false}},
                          Case{0.375f, {0.f, 0.5f, 0.f, 0.f}, {true, false, false, false}},
                          Case{0.75f, {0.f, 0.5f, 0.f, 0.f}, {true, true, true, false}},
                          Case{1.f, {0.f, 0.5f, 0.f, 0.f}, {true, true, true, true}}}) {
        SCOPED_TRACE(c.charge);
        ammo->SetBulletCharge(c.charge);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(ammo->bullet_charges[i]->GetValue(), c.values[i]) << i;
            EXPECT_EQ(ammo->bullet_fulls[i]->IsEnabled(), c.fulls[i]) << i;
        }
    }
}

}  // namespace
}  // namespace KorvaneTest
