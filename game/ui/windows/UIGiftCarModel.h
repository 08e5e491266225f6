#pragma once
#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the gift-car window "UIGiftCar": the balance, kept current while open
/// ("OnMoneyDataChanged" → window message "OnMoneyViewChanged"). No open arguments.
class UIGiftCarModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;

    float dollarNum = 0.f;

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;

private:
    void OnMoneyChanged();
    bool m_listening = false;
};

}  // namespace Korvane
