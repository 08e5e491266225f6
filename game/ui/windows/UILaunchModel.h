#pragma once
#include <cstdint>

#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the launch window "UILaunch", shown before the first stage of a chapter starts:
/// what the car shop says about the garage and gift buttons, read on enable and again on every
/// balance change ("OnMoneyDataChanged") and purchase ("ON_CARDATA_CHANGED"); each read tells
/// the view ("UILaunchOnStatusChg"). The window manager keeps the model across the window's
/// destruction.
class UILaunchModel : public UIBaseModel {
public:
    using UIBaseModel::UIBaseModel;

    /// Serial id of a launch sound; nothing in the window uses it.
    int32_t soundSeriedID = 0;
    /// Some unowned car is affordable (the garage button's red dot).
    bool hasCarCanBought = false;
    /// The gift car has not been taken yet (the gift button shows).
    bool giftNotTaken = false;

    /// Keeps itself with the window manager.
    void OnCreate() override;
    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;

private:
    void Refresh();
    void OnCarDataChanged(bool) { Refresh(); }
    bool m_listening = false;
};

}  // namespace Korvane
