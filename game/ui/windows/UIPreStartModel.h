#pragma once
#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the pre-start window "UIPreStart": the three upgrades' next prices and current
/// effects and the balance. It follows "OnUpCostChanged" (every upgrade attempt) while open and
/// tells its view with the window message "OnUpCostDataChanged". "Speed" is the reload-speed
/// upgrade. No open arguments.
class UIPreStartModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;

    float HpUpCost = 0.f;
    float SpeedUpCost = 0.f;
    float AtkUpCost = 0.f;
    float curMoney = 0.f;
    float HpUpEffect = 0.f;
    float SpeedUpEffect = 0.f;
    float AtkUpEffect = 0.f;

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
    /// Reads the upgrades and the balance, then sends "OnUpCostDataChanged".
    void RefreshData();

private:
    void OnUpCostChanged(bool hpLevelBought);
    bool m_Listening = false;
};

}  // namespace Korvane
