// The garage and gift-car windows on their authored templates over the shipped chariot and
// weapon tables: what the cards offer for each state of a car, buying with exactly the price,
// equipping, the gift card, the previews following the shown car, and the gift window's
// button around the day mark.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/data/DRChariot.h"
#include "game/data/DRWeapon.h"
#include "game/progress/BuyCarComponent.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UICycleGroup.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIToggleButton.h"
#include "engine/ui/Button.h"
#include "game/ui/windows/GaragePreview.h"
#include "game/ui/windows/UIChangeCarModel.h"
#include "game/ui/windows/UIChangeCarView.h"
#include "game/ui/windows/UIGiftCarView.h"
#include "tests/game/ui/windows/StageWindowsFixture.h"

namespace {

using Korvane::BuyCarComponent;
using Korvane::UIChangeCarView;

// One hour in ticks of 100 nanoseconds: 3600 seconds times 10,000,000.
constexpr int64_t Hour = 36000000000;
// Midnight UTC, since 1767225600 is exactly 20454 days of 86400 seconds. The LL suffix keeps the
// multiplication in 64 bits.
constexpr int64_t Day0 = BuyCarComponent::UnixEpochTicks + 1767225600LL * BuyCarComponent::TicksPerSecond;

// Builds a garage that runs on the shipped tables and window templates but needs no sprites or
// models. SetUp adds the templates, loads the tables, then creates the shop with a clock the tests
// control. Tests click the view's buttons, then compare the shop and the wallet with what the
// cards show. Time moves only when a test assigns now, and a window's countdown follows after the
// next Step.
class GarageWindow : public KorvaneUiTest::StageWindowsTest {
protected:
    void SetUp() override {
        StageWindowsTest::SetUp();
        for (const char* window : {"UIChangeCar", "UIGiftCar"}) {
            const std::string file = std::string("UIWindows/") + window + ".tmpl.json";
            const std::string text = KorvaneUiTest::ReadFile(KorvaneUiTest::SourceDir() / "content" / kUi / file);
            ASSERT_FALSE(text.empty()) << file;
            // Sprites and preview items are cut out of the text before it is added, so the windows
            // load without those assets.
            source.Add(std::string(kUi) + file, WithoutPreviewItems(WithoutSprites(text)));
        }
        // Preview items without their models: the previews are checked by the item they hold.
        for (int id : {10001, 10002, 10003, 10010, 10011, 10012, 30001, 30002, 30003, 30010, 30011, 30012})
            source.Add(std::string(kUi) + "UIItems/WeaponAndCar/" + std::to_string(id) + ".tmpl.json",
                       R"({"format": "template/1", "objects": [{"id": 1, "name": ")" + std::to_string(id) +
                           R"("}]})");
        // The row types are registered before the tables that use them are created and parsed.
        fw::DataTableComponent::RegisterRowType<Korvane::DRChariot>("Korvane.DRChariot");
        fw::DataTableComponent::RegisterRowType<Korvane::DRWeapon>("Korvane.DRWeapon");
        std::string error;
        ASSERT_TRUE(tables->CreateDataTable<Korvane::DRChariot>()->ParseData(Shipped("Chariot"), {}, error)) << error;
        ASSERT_TRUE(tables->CreateDataTable<Korvane::DRWeapon>()->ParseData(Shipped("Weapon"), {}, error)) << error;
        shop = settings->GetGameObject().AddComponent<BuyCarComponent>();
        // Set before Init, so whatever Init asks of the clock gets the test's time. The lambda
        // reads now on each call, so assigning now is enough to move the shop's time.
        shop->clock = [this] { return now; };
        // Puts the shop in the slot through which game code reaches it, so the windows and the
        // tests work on the same one.
        Korvane::GameEntry::WorldSlots().CarComponent = shop;
        shop->Init();
    }
    static std::string Shipped(const char* table) {
        return KorvaneUiTest::ReadFile(KorvaneUiTest::SourceDir() /
                                       ("content/Assets/GameMain/Sources/DataTables/" + std::string(table) + ".txt"));
    }
    static std::string WithoutPreviewItems(const std::string& text) {
        nlohmann::json tpl = nlohmann::json::parse(text);
        // A lambda cannot name itself, so it is passed in as self to recurse. The return type is
        // written out because it could not be deduced while the body is already calling it.
        auto strip = [](auto& self, nlohmann::json& object) -> void {
            // Indexing an object without "components" inserts a null, and looping over null does
            // nothing. Erasing a key that is not there is harmless too, so components without an
            // item pass through unchanged.
            for (auto& component : object["components"]) component.erase("item");
            // Asked with contains, so that leaves do not gain an empty "children" entry.
            if (object.contains("children"))
                for (auto& child : object["children"]) self(self, child);
        };
        for (auto& object : tpl["objects"]) strip(strip, object);
        return tpl.dump();
    }
    UIChangeCarView* Garage() {
        Korvane::UIWindow* window = OpenLoaded("UIChangeCar");
        Step(3);  // the preview items load
        return window ? dynamic_cast<UIChangeCarView*>(window->View.get()) : nullptr;
    }
    static bool Shown(const Korvane::UIBaseComponent* part) { return part && part->GetActive(); }
    static std::string Text(const Korvane::UIText* text) {
        return text && text->GetText() ? *text->GetText() : "<none>";
    }
    static std::string Preview(const Korvane::GaragePreview* preview) {
        return preview && preview->Instance() ? preview->Instance()->GetName() : "<none>";
    }
    // What a card offers: "buy", "equip", "equip(off)", "gift" or "" (not selected).
    static std::string Offer(const UIChangeCarView::Card& card) {
        // The order decides: a visible countdown wins over buy, and buy over equip, so a card that
        // shows two at once is reported as the first only.
        if (Shown(card.giftTime)) return "gift";
        // "buy(off)" is a buy button that is visible but cannot be pressed, as when the money is
        // short.
        if (Shown(card.buy)) return card.buy->GetInteractable() ? "buy" : "buy(off)";
        if (Shown(card.equip)) return card.equip->GetInteractable() ? "equip" : "equip(off)";
        return "";
    }

    // Read by the shop's clock.
    int64_t now = Day0;
    BuyCarComponent* shop = nullptr;
};

TEST_F(GarageWindow, OpensOnTheEquippedCarAndBuysWithExactlyThePrice) {
    // Exactly the price of the second card, so the purchase tests the boundary: a balance equal to
    // the price is enough.
    ASSERT_TRUE(money->SetPlayerMoney(2500.f));
    UIChangeCarView* view = Garage();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TypeList()->MaxIndex(), 1);  // two types
    EXPECT_EQ(Text(view->CarName()), "Scout");
    EXPECT_EQ(Text(view->WeaponName()), "Machine Gun");
    EXPECT_EQ(Preview(view->CarPreview()), "10001");
    EXPECT_EQ(Preview(view->WeaponPreview()), "30001");
    // The equipped start car: equip shown but not pressable; the other cards offer nothing.
    EXPECT_EQ(Offer(view->GetCard(0)), "equip(off)");
    EXPECT_EQ(Offer(view->GetCard(1)), "");
    EXPECT_EQ(view->GetCard(0).image->GetSpriteName(), "chooseCar.png");
    EXPECT_EQ(view->GetCard(1).image->GetSpriteName(), "unChooseCar.png");
    EXPECT_EQ(view->GetCard(2).icon->GetSpriteName(), "10003.png");
    EXPECT_EQ(Text(view->GetCard(1).price), "2500");

    view->GetCard(1).select->Click();
    // Lets the previews of the newly selected car load before they are read.
    Step(3);
    EXPECT_EQ(Offer(view->GetCard(1)), "buy");
    EXPECT_EQ(Text(view->CarName()), "Ranger");
    EXPECT_EQ(Preview(view->CarPreview()), "10002");
    EXPECT_EQ(Preview(view->WeaponPreview()), "30002");
    view->GetCard(1).buy->Click();
    EXPECT_TRUE(shop->CarIsAlreadyBought(10002));
    // 2500 minus the price of 2500. This empty wallet is also what makes the third card too dear
    // below.
    EXPECT_FLOAT_EQ(money->PlayerMoney(), 0.f);
    EXPECT_EQ(Offer(view->GetCard(1)), "equip");
    view->GetCard(1).equip->Click();
    EXPECT_EQ(shop->PlayerEquipCar(), 10002);
    EXPECT_EQ(Offer(view->GetCard(1)), "equip(off)");

    // Not enough for the third card: its buy button cannot be pressed.
    view->GetCard(2).select->Click();
    EXPECT_EQ(Offer(view->GetCard(2)), "buy(off)");
    // The click goes to the button directly, so this shows that a disabled button ignores it.
    view->GetCard(2).buy->Click();
    EXPECT_FALSE(shop->CarIsAlreadyBought(10003));
}

TEST_F(GarageWindow, TheGiftCardShowsOnlyItsCountdownUntilTheGiftIsTaken) {
    // Far more than needed, so the gift card's lack of a buy button cannot be put down to the
    // price.
    ASSERT_TRUE(money->SetPlayerMoney(100000.f));
    UIChangeCarView* view = Garage();
    ASSERT_NE(view, nullptr);
    // Entries are counted from 0, so Item1 is the second car type.
    auto* second = view->TypeList()->GetButtonGroup()->GetComponent<Korvane::UIToggleButton>("Item1");
    ASSERT_NE(second, nullptr);
    second->NativeButton()->Click();
    Step();
    EXPECT_EQ(view->GetCard(0).icon->GetSpriteName(), "10010.png");
    view->GetCard(0).select->Click();
    EXPECT_EQ(Offer(view->GetCard(0)), "gift");
    // 21 of the 24 hours have gone, which leaves the three hours shown as "03:00:00".
    now = Day0 + 21 * Hour;
    Step();
    EXPECT_EQ(Text(view->GetCard(0).giftText), "03:00:00");

    now = Day0 + 24 * Hour;
    ASSERT_TRUE(shop->ClaimGift());
    // The claim went to the shop directly, not through the window, so the card is selected again
    // before its offer is read. The car is now owned but not equipped, hence "equip".
    view->GetCard(0).select->Click();
    EXPECT_EQ(Offer(view->GetCard(0)), "equip");
}

TEST_F(GarageWindow, TheGiftButtonTurnsOnAtTheDayMarkAndHandsTheCarOver) {
    Korvane::UIWindow* window = OpenLoaded("UIGiftCar");
    ASSERT_NE(window, nullptr);
    auto* view = dynamic_cast<Korvane::UIGiftCarView*>(window->View.get());
    ASSERT_NE(view, nullptr);
    // One second short of the 24-hour mark: the label shows the last second and a click must not
    // hand over the gift.
    now = Day0 + 24 * Hour - BuyCarComponent::TicksPerSecond;
    Step();
    EXPECT_EQ(Text(view->GetLabel()), "00:00:01");
    EXPECT_FALSE(view->GetButton()->GetInteractable());
    view->GetButton()->Click();
    EXPECT_FALSE(shop->AlreadyGetGift());

    // Exactly on the mark, which already counts as due.
    now += BuyCarComponent::TicksPerSecond;
    Step();
    EXPECT_EQ(Text(view->GetLabel()), "Get it!");
    ASSERT_TRUE(view->GetButton()->GetInteractable());
    view->GetButton()->Click();
    EXPECT_TRUE(shop->AlreadyGetGift());
    // Taking the gift does not equip it; the start car stays in use.
    EXPECT_EQ(shop->PlayerEquipCar(), 10001);
    // A successful claim also closes the window.
    EXPECT_EQ(manager->GetWindow("UIGiftCar", true), nullptr);
}

}  // namespace
