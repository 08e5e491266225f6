#pragma once
#include <vector>

#include "game/progress/BuyCarComponent.h"
#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the garage "UIChangeCar": a copy of the shop list, the cars of the selected type
/// and the car shown in the detail area. It follows the shop's "ON_CARDATA_CHANGED" (a
/// purchase) and "ON_EQUIPCARDATA_CHANGED" (equipping) while open, keeping the selected type
/// and car. Window messages: "OnCarDataChanged" when the shown car is set,
/// "OnCurShowCarTypeChaned" (the equipped car's position in the type, else 0) when a type is
/// chosen. No open arguments.
class UIChangeCarModel : public UIBaseModel {
public:
    using CarItem = BuyCarComponent::CarItem;
    using UIBaseModel::UIBaseModel;

    std::vector<CarItem> carItem;
    std::vector<CarItem> curShowCarType;
    const CarItem& CurShowCarItem() const { return m_curShowCarItem; }
    /// Sets the shown car and sends "OnCarDataChanged".
    void SetCurShowCarItem(const CarItem& item);

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
    /// Copies the shop list again, keeping the shown car and type.
    void RefreshData(bool isEquip);
    /// Selects a type (1-based).
    void ResetCurShowCarType(int carType);
    /// 0-based type of the equipped car; 0 when none is.
    int GetCurEquipCarType() const;
    /// Distinct types in list order.
    int TypeCount() const;

private:
    CarItem m_curShowCarItem;
    bool m_listening = false;
};

}  // namespace Korvane
