#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/runtime/Updatable.h"
#include "game/ui/framework/UIBaseView.h"

namespace Korvane {

class GaragePreview;
class UIButton;
class UICycleGroup;
class UIImage;
class UIText;
class UIToggleButton;
class UIWrapComponent;

/// View of the garage "UIChangeCar": a horizontal recycling list of car types, three level
/// cards of the chosen type (select, buy with its price, equip, or the gift countdown), and the
/// shown car with its default weapon as turning 3D previews. A card's buy button can be pressed
/// exactly when the balance covers the price; an owned card offers equip instead, disabled on
/// the equipped car. The gift car's card shows only its countdown until the gift is taken.
class UIChangeCarView : public UIBaseView {
public:
    static constexpr const char* ExitPath = "Image/BtnExitBG";
    static constexpr const char* CarNamePath = "CarPreview/CarName";
    static constexpr const char* CarPreviewPath = "CarPreview/Model";
    static constexpr const char* WeaponNamePath = "WeaponDesc/WeaponName";
    static constexpr const char* WeaponPreviewPath = "WeaponDesc/WeaponIcon/Model";
    static constexpr const char* TypeListPath = "Scroll View/Viewport/Content";
    static constexpr int CardCount = 3;

    struct Card {
        UIImage* image = nullptr;
        UIButton* select = nullptr;
        UIButton* buy = nullptr;
        UIText* price = nullptr;
        UIButton* equip = nullptr;
        UIBaseComponent* giftTime = nullptr;
        UIText* giftText = nullptr;
        UIImage* icon = nullptr;
    };

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnHide() override;

    /// Type list: scrolled to the equipped car's type, which is chosen.
    void ResetCarTypeGroup();
    /// The cards of the chosen type.
    void RefreshCarItem();
    /// Name texts and previews of the shown car.
    void RefreshUIView();
    /// Card 1's gift countdown (every frame).
    void RefreshGiftTime();

    const Card& GetCard(int index) const { return m_cards[index]; }
    UIButton* ExitButton() const { return m_exit; }
    UICycleGroup* TypeList() const { return m_types; }
    UIText* CarName() const { return m_carName; }
    UIText* WeaponName() const { return m_weaponName; }
    GaragePreview* CarPreview() const { return m_carPreview.Get(); }
    GaragePreview* WeaponPreview() const { return m_weaponPreview.Get(); }

protected:
    void OnDestroyed() override;

private:
    // Runs a refresh every frame while the window is open.
    struct Ticker final : Updatable {
        explicit Ticker(std::function<void()> f) : Updatable(FrameTickHook), tick(std::move(f)) {}
        void FrameTick() override { tick(); }
        std::function<void()> tick;
    };
    void OnClickCarTypeItem(UIWrapComponent* item, UIToggleButton* button, int32_t index, bool check);
    void RefreshCarItemUIView(UIWrapComponent* item, int32_t index, bool check);
    void OnCurShowCarTypeChanged(int32_t index);
    void OnCarDataChanged();
    void ShowPreview(eng::Ref<GaragePreview>& preview, int id);
    void ClearPreviews();

    Card m_cards[CardCount];
    UIButton* m_exit = nullptr;
    UIText* m_carName = nullptr;
    UIText* m_weaponName = nullptr;
    UICycleGroup* m_types = nullptr;
    eng::Ref<GaragePreview> m_carPreview;
    eng::Ref<GaragePreview> m_weaponPreview;
    std::unique_ptr<Ticker> m_ticker;
    // Lives as long as the view: a late preview load checks it before touching anything.
    std::shared_ptr<UIChangeCarView*> m_Self = std::make_shared<UIChangeCarView*>(this);
};

}  // namespace Korvane
