#pragma once
#include "game/ui/framework/UIBaseCtrl.h"

namespace Korvane {

/// Controller of "UIChangeCar": choosing a type and a card, buying and equipping through the
/// car shop, and leaving back to the chapter strip and the enemy counter.
class UIChangeCarCtrl : public UIBaseCtrl {
public:
    using UIBaseCtrl::UIBaseCtrl;

    /// The type at list position `virtual_Index` (types count from 1).
    void ChangeCurShowType(int virtual_Index);
    void ChangeCurShowCar(int itemIndex);
    /// Buys the shown car; false when the shop refused.
    bool BuyCar();
    void EquipCar();
    void CloseUI();
};

}  // namespace Korvane
