/*
 * Shows the garage: a list of car types, a fixed row of cards for the chosen type's cars, and the
 * names and previews of the shown car. A click on a type goes through the controller to the model,
 * whose type message makes OnCurShowCarTypeChanged choose the equipped car and redraw the cards.
 * Setting that car sends a second message, which redraws names and previews but not the cards, so
 * the click handlers call RefreshCarItem themselves. Previews load by callback and may arrive
 * late; m_Self and an id check decide whether a result still counts.
 */
#include "game/ui/windows/UIChangeCarView.h"

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEntry.h"
#include "game/data/AssetUtility.h"
#include "game/progress/BuyCarComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/runtime/AtlasConfig.h"
#include "game/runtime/Logger.h"
#include "game/ui/framework/UIButton.h"
#include "game/ui/framework/UICycleGroup.h"
#include "game/ui/framework/UIImage.h"
#include "game/ui/framework/UIMessageNames.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIToggleButton.h"
#include "game/ui/framework/UIWrapComponent.h"
#include "game/ui/windows/GaragePreview.h"
#include "game/ui/windows/UIChangeCarCtrl.h"
#include "game/ui/windows/UIChangeCarModel.h"
#include "game/ui/windows/WindowText.h"
#include "game/ui/windows/WindowTexts.h"

namespace Korvane {

namespace {

// Labels baked into the template in English, replaced by the dictionary's language.
constexpr struct {
    const char* path;
    const char* key;
} kLabels[] = {
    {"Image/Title", "Garage.Title"},
    {"WeaponDesc/Label", "Garage.Weapon"},
    {"ChooseCarItemBg/ChooseCarItemLV1/ButtonEquipCar/Text", "Garage.Equip"},
    {"ChooseCarItemBg/ChooseCarItemLV2/ButtonEquipCar/Text", "Garage.Equip"},
    {"ChooseCarItemBg/ChooseCarItemLV3/ButtonEquipCar/Text", "Garage.Equip"},
};

void SetShown(UIBaseComponent* part, bool shown) {
    if (part) part->SetActive(shown);
}

// n counts from 1: CardPath(2, "CarIcon") gives "ChooseCarItemBg/ChooseCarItemLV2/CarIcon", and
// without below the path names the card itself.
std::string CardPath(int n, const char* below = nullptr) {
    std::string path = "ChooseCarItemBg/ChooseCarItemLV" + std::to_string(n);
    if (below) path += std::string("/") + below;
    return path;
}

// Without a money component the balance is 0, which disables the buy button of every car that
// costs more than 0.
float Balance() {
    const PlayerMoneyComponent* money = GameEntry::PlayerMoneyComponent();
    return money ? money->PlayerMoney() : 0.f;
}

// One entry of the type list: its icon and the chosen and not-chosen looks.
class CarTypeItem final : public UIWrapComponent {
public:
    using UIWrapComponent::UIWrapComponent;
    void OnCreate(const UIArgs& args) override {
        UIWrapComponent::OnCreate(args);
        icon = AddComponent<UIImage>(std::string("CarTypeIcon"), UIArgs{AtlasConfig::CarAndWeapon});
        chosen = AddComponent<UIBaseComponent>(std::string("ChooseBG"));
        notChosen = AddComponent<UIBaseComponent>(std::string("NoChooseBG"));
    }
    void Show(bool check) {
        SetShown(chosen, check);
        SetShown(notChosen, !check);
    }
    UIImage* icon = nullptr;
    UIBaseComponent* chosen = nullptr;
    UIBaseComponent* notChosen = nullptr;
};

}  // namespace

void UIChangeCarView::OnCreate(const UIArgs& args) {
    UIBaseView::OnCreate(args);
    m_exit = AddComponent<UIButton>(std::string(ExitPath));
    if (m_exit)
        m_exit->SetOnClick([this] {
            if (auto* garage = dynamic_cast<UIChangeCarCtrl*>(ctrl)) garage->Close();
            // OnHide ends in CloseUI, which opens the chapter strip and the enemy counter.
            OnHide();
        });
    m_carName = AddComponent<UIText>(std::string(CarNamePath));
    m_weaponName = AddComponent<UIText>(std::string(WeaponNamePath));
    AddComponent<UIImage>(std::string("CarPreview"), UIArgs{AtlasConfig::CarAndWeapon});
    AddComponent<UIImage>(std::string("WeaponDesc/WeaponIcon"), UIArgs{AtlasConfig::CarAndWeapon});
    eng::GameObject* root = GetGameObject();
    auto previewAt = [root](const char* path) -> GaragePreview* {
        eng::Transform* node = root ? root->GetTransform().Find(path) : nullptr;
        return node ? node->GetGameObject().GetOrAddComponent<GaragePreview>() : nullptr;
    };
    m_carPreview = previewAt(CarPreviewPath);
    m_weaponPreview = previewAt(WeaponPreviewPath);
    if (GaragePreview* weapon = m_weaponPreview.Get()) weapon->viewSize = 1.9f;

    for (int i = 0; i < CardCount; ++i) {
        const int n = i + 1;
        Card& card = m_cards[i];
        card.image = AddComponent<UIImage>(CardPath(n), UIArgs{AtlasConfig::UIAtlas});
        card.select = AddComponent<UIButton>(CardPath(n));
        card.buy = AddComponent<UIButton>(CardPath(n, "ButtonBuyCar"));
        card.price = AddComponent<UIText>(CardPath(n, "ButtonBuyCar/Text"));
        card.equip = AddComponent<UIButton>(CardPath(n, "ButtonEquipCar"));
        card.giftTime = AddComponent<UIBaseComponent>(CardPath(n, "GiftTime"));
        card.giftText = AddComponent<UIText>(CardPath(n, "GiftTime/Text"));
        card.icon = AddComponent<UIImage>(CardPath(n, "CarIcon"), UIArgs{AtlasConfig::CarAndWeapon});
        auto* garage = dynamic_cast<UIChangeCarCtrl*>(ctrl);
        // Without the garage controller the card is still drawn but gets no click handlers.
        if (!garage) continue;
        if (card.select)
            card.select->SetOnClick([this, garage, i] {
                // i is captured by value, as each card must keep its own position in
                // curShowCarType.
                garage->ChangeCurShowCar(i);
                RefreshCarItem();
            });
        if (card.buy)
            card.buy->SetOnClick([this, garage] {
                // A refused purchase needs no handling of its own, since the redraw shows whatever
                // the model holds afterwards.
                garage->BuyCar();
                RefreshCarItem();
            });
        if (card.equip)
            card.equip->SetOnClick([this, garage] {
                garage->EquipCar();
                RefreshCarItem();
            });
    }
    for (const auto& label : kLabels) WindowText::Localize(AddComponent<UIText>(std::string(label.path)), label.key);

    m_types = AddComponent<UICycleGroup>(std::string(TypeListPath));
    if (m_types) {
        m_types->SetWrap<CarTypeItem>();
        m_types->AddButtonGroup<UIToggleButton>();
        m_types->SetOnClick([this](UIWrapComponent* item, UIToggleButton* button, int32_t index, bool check) {
            OnClickCarTypeItem(item, button, index, check);
        });
        m_types->SetOnRefresh([this](UIWrapComponent* item, int32_t index, bool check) {
            RefreshCarItemUIView(item, index, check);
        });
    } else {
        Logger::LogError("UIChangeCarView : {0} has no '{1}'; no car type can be chosen", WindowName(), TypeListPath);
    }
    if (!AddUIListener(UIMessageNames::ON_CARDATA_CHANGED, this, &UIChangeCarView::OnCarDataChanged) ||
        !AddUIListener(UIMessageNames::ON_CURSHOWCARTYPE_CHANGED, this, &UIChangeCarView::OnCurShowCarTypeChanged))
        Logger::LogError("UIChangeCarView : {0} could not follow the garage", WindowName());
    // OnEnabled and OnDisabled switch the ticker on and off, so a closed garage does not refresh
    // the countdown.
    m_ticker = std::make_unique<Ticker>([this] { RefreshGiftTime(); });
}

void UIChangeCarView::OnEnabled() {
    UIBaseView::OnEnabled();
    RefreshUIView();
    ResetCarTypeGroup();
    if (m_ticker) m_ticker->AddUpdate();
}

void UIChangeCarView::OnDisabled() {
    if (m_ticker) m_ticker->RemoveUpdate();
    // Emptied on closing; RefreshUIView loads the shown car and weapon again at the next opening.
    ClearPreviews();
    UIBaseView::OnDisabled();
}

void UIChangeCarView::OnHide() {
    UIBaseView::OnHide();
    if (auto* garage = dynamic_cast<UIChangeCarCtrl*>(ctrl)) garage->CloseUI();
}

void UIChangeCarView::ResetCarTypeGroup() {
    const auto* data = dynamic_cast<const UIChangeCarModel*>(model);
    if (!data || !m_types) return;
    // The list relies on types running from 1 without gaps: position p stands for type p + 1,
    // while the length is the number of distinct types. Types 1, 2 and 4 would give three entries,
    // the last of them standing for type 3.
    const int n = data->TypeCount();
    const int equipped = data->GetCurEquipCarType();
    m_types->SetLength(n);
    m_types->SetOriginal(equipped);
    m_types->ResetToBeginning();
    // One type: nothing to scroll (and no division by zero).
    m_types->SetHorizontal(n > 1 ? static_cast<float>(equipped) / static_cast<float>(n - 1) : 0.f);
}

void UIChangeCarView::OnClickCarTypeItem(UIWrapComponent* item, UIToggleButton*, int32_t index, bool check) {
    // Only a checked call selects a type; an unchecked one merely changes the item's look, or
    // leaving a type would select it again.
    if (check)
        if (auto* garage = dynamic_cast<UIChangeCarCtrl*>(ctrl)) garage->ChangeCurShowType(index);
    if (auto* type = dynamic_cast<CarTypeItem*>(item)) type->Show(check);
}

void UIChangeCarView::RefreshCarItemUIView(UIWrapComponent* item, int32_t index, bool check) {
    auto* type = dynamic_cast<CarTypeItem*>(item);
    if (!type) return;
    if (type->icon) type->icon->SetSpriteName(std::to_string(index + 1) + ".png");
    type->Show(check);
}

void UIChangeCarView::OnCurShowCarTypeChanged(int32_t index) {
    if (m_types) m_types->RefreshContent();
    // The car must be chosen before the cards are redrawn, because RefreshCarItem compares each
    // card with the shown car.
    if (auto* garage = dynamic_cast<UIChangeCarCtrl*>(ctrl)) garage->ChangeCurShowCar(index);
    RefreshCarItem();
}

void UIChangeCarView::RefreshCarItem() {
    const auto* data = dynamic_cast<const UIChangeCarModel*>(model);
    if (!data) return;
    const BuyCarComponent* shop = GameEntry::CarComponent();
    const bool giftTaken = shop && shop->AlreadyGetGift();
    const float balance = Balance();
    const UIChangeCarModel::CarItem& shown = data->CurShowCarItem();
    for (int i = 0; i < CardCount; ++i) {
        Card& card = m_cards[i];
        const bool has = i < static_cast<int>(data->curShowCarType.size());
        // A type with fewer than three cars leaves the rest hidden.
        SetShown(card.image, has);
        if (!has) continue;
        const UIChangeCarModel::CarItem& car = data->curShowCarType[static_cast<std::size_t>(i)];
        if (card.icon) card.icon->SetSpriteName(std::to_string(car.carID) + ".png");
        // Hidden first, as the card may have shown the gift car of the type viewed before; the
        // gift branch below can turn it on again.
        SetShown(card.giftTime, false);
        if (card.price) card.price->SetText(std::to_string(car.buyCost));
        // A balance equal to the price is enough: 500 enables the button of a car that costs 500.
        if (card.buy) card.buy->SetInteractable(balance >= static_cast<float>(car.buyCost));
        const bool selected = car.carID == shown.carID;
        if (card.image) card.image->SetSpriteName(selected ? "chooseCar.png" : "unChooseCar.png");
        // Only the selected card has a button: buy until the car is owned, then equip, which
        // cannot be clicked while the car is already equipped. The selected card's car is the
        // shown one, so the flags of shown apply to it.
        SetShown(card.buy, selected && !shown.alreadyBought);
        SetShown(card.equip, selected && shown.alreadyBought);
        if (card.equip && selected) card.equip->SetInteractable(!shown.isEquip);
        // Runs last to override the buttons set above: until the gift is taken, its car can be
        // neither bought nor equipped here, and its card shows the remaining time if the car is
        // not owned.
        if (car.carID == BuyCarComponent::giftCarID && !giftTaken) {
            SetShown(card.buy, false);
            SetShown(card.equip, false);
            SetShown(card.giftTime, !car.alreadyBought);
            if (card.giftText && shop) card.giftText->SetText(shop->GiftRemainTime());
        }
    }
}

void UIChangeCarView::RefreshGiftTime() {
    const BuyCarComponent* shop = GameEntry::CarComponent();
    // Rewrites the text only while the first card's countdown is active; the other cards' texts
    // are set in RefreshCarItem.
    if (shop && m_cards[0].giftText && m_cards[0].giftTime && m_cards[0].giftTime->GetActive())
        m_cards[0].giftText->SetText(shop->GiftRemainTime());
}

void UIChangeCarView::OnCarDataChanged() { RefreshUIView(); }

void UIChangeCarView::RefreshUIView() {
    const auto* data = dynamic_cast<const UIChangeCarModel*>(model);
    if (!data) return;
    const UIChangeCarModel::CarItem& car = data->CurShowCarItem();
    if (m_carName) m_carName->SetText(WindowTexts::Get("Car." + std::to_string(car.carID) + ".Name", car.carName));
    if (m_weaponName)
        m_weaponName->SetText(
            WindowTexts::Get("Weapon." + std::to_string(car.carWeaponID) + ".Name", car.carDefaultWeapon));
    // An id of 0 loads nothing and leaves the preview as it is.
    if (car.carID != 0) ShowPreview(m_carPreview, car.carID);
    if (car.carWeaponID != 0) ShowPreview(m_weaponPreview, car.carWeaponID);
}

void UIChangeCarView::ShowPreview(eng::Ref<GaragePreview>& preview, int id) {
    if (!preview) return;
    // The weak pointer expires once OnDestroyed resets m_Self, so a load that finishes later can
    // tell that the view is gone.
    std::weak_ptr<UIChangeCarView*> self = m_Self;
    eng::Ref<GaragePreview> target = preview;
    AssetUtility::LoadUIItemAsset("WeaponAndCar/" + std::to_string(id), [self, target, id, this](eng::Asset* asset) {
        const auto alive = self.lock();
        GaragePreview* shownPreview = target.Get();
        // alive is tested before model is read, since model is reached through a view that may no
        // longer exist.
        const auto* data = alive ? dynamic_cast<const UIChangeCarModel*>(model) : nullptr;
        if (!shownPreview || !data) return;
        // A later choice may have moved on while this one loaded.
        const UIChangeCarModel::CarItem& car = data->CurShowCarItem();
        // Both ids are compared because car and weapon previews share this callback: a car load
        // matches on carID, a weapon load on carWeaponID.
        if (car.carID != id && car.carWeaponID != id) return;
        // An asset that is null or not a Template becomes null here, the same value ClearPreviews
        // uses to empty a preview.
        shownPreview->SetItem(dynamic_cast<const eng::Template*>(asset));
    });
}

void UIChangeCarView::ClearPreviews() {
    if (GaragePreview* car = m_carPreview.Get()) car->SetItem(nullptr);
    if (GaragePreview* weapon = m_weaponPreview.Get()) weapon->SetItem(nullptr);
}

void UIChangeCarView::OnDestroyed() {
    // The ticker goes first because its callback uses this view's cards.
    m_ticker.reset();
    ClearPreviews();
    m_Self.reset();
    for (Card& card : m_cards) card = {};
    m_exit = nullptr;
    m_carName = m_weaponName = nullptr;
    m_types = nullptr;
    UIBaseView::OnDestroyed();
}

}  // namespace Korvane
