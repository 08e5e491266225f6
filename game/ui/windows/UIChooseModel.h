#pragma once
#include <array>

#include "game/progress/ThreeToOneComponent.h"
#include "game/ui/framework/UIBaseModel.h"

namespace Korvane {

/// State of the reward-choice window "UIChoose": a fresh draw of three offers each time it
/// opens, which of them are taken, and whether the two not claimed may be bought by video.
///
/// Open arguments: [0] bool canChoose3.
class UIChooseModel : public UIBaseModel {
public:
    static constexpr int Slots = 3;

    using UIBaseModel::UIBaseModel;

    std::array<ThreeToOneComponent::ChooseItem, Slots> item{};
    std::array<bool, Slots> itemChoosed{};
    bool canChoose3 = false;
    /// Kept for the open arguments' count; the window does not read it.
    int args_length = 0;
    /// Offers in this draw: 3, fewer only when the catalogue ran dry (the rest stay hidden).
    int offerCount = 0;
    /// Counts the openings, so a late answer can tell its draw from a newer one.
    int drawSerial = 0;

    void OnEnabled(const UIArgs& args) override;
    void OnDisabled() override;
};

}  // namespace Korvane
