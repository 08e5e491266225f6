#pragma once
#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the money counter "UIDollar": the balance, read again on every change of it
/// ("OnMoneyDataChanged").
class UIDollarModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;

    float dollarNum = 0.f;

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
    /// Reads the balance and tells the view.
    void SetDollarNum();
};

}  // namespace Korvane
