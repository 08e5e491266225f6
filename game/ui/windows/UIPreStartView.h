#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/framework/UIBaseView.h"

namespace eng {
class PointerTrigger;
}

namespace Korvane {

class UIButton;
class UIText;

/// View of "UIPreStart": three upgrade buttons, each with its price ("Cost") and current effect
/// ("Effect"), and the start button, which starts on pointer-down (a press, not a click, so the
/// fight begins the moment the player touches it). A button is interactable exactly when the
/// balance covers its price; a capped level stays pressable and changes nothing.
class UIPreStartView : public UIBaseView {
public:
    static constexpr const char* ButtonStartPath = "ButtonStart";
    static constexpr const char* ButtonHpUpPath = "ButtonHpUp";
    static constexpr const char* ButtonSpeedUpPath = "ButtonSpeedUp";
    static constexpr const char* ButtonAtkUpPath = "ButtonAtkUp";
    static constexpr const char* HpCostPath = "ButtonHpUp/Cost";
    static constexpr const char* SpeedCostPath = "ButtonSpeedUp/Cost";
    static constexpr const char* AtkCostPath = "ButtonAtkUp/Cost";
    static constexpr const char* HpEffectPath = "ButtonHpUp/Effect";
    static constexpr const char* SpeedEffectPath = "ButtonSpeedUp/Effect";
    static constexpr const char* AtkEffectPath = "ButtonAtkUp/Effect";

    using UIBaseView::UIBaseView;

    void OnCreate(const UIArgs& args) override;
    void OnEnabled() override;
    /// Prices, effects and which buttons can be pressed, from the model.
    void RefreshUpButton();

    UIButton* ButtonStart() const { return m_start; }
    UIButton* ButtonHpUp() const { return m_hp; }
    UIButton* ButtonSpeedUp() const { return m_speed; }
    UIButton* ButtonAtkUp() const { return m_atk; }

protected:
    void OnDestroyed() override;

private:
    void OnStartPressed(const eng::PointerEventData& data);

    UIButton* m_start = nullptr;
    UIButton* m_hp = nullptr;
    UIButton* m_speed = nullptr;
    UIButton* m_atk = nullptr;
    UIText* m_costs[3] = {};
    UIText* m_effects[3] = {};
    eng::Ref<eng::PointerTrigger> m_startTrigger;
};

}  // namespace Korvane
