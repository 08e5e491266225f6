#pragma once
#include "engine/ui/Slider.h"
#include "game/ui/framework/UIBaseComponent.h"

namespace Korvane {

/// Wraps the slider on its part (or the first below it); inert without one.
class UISlider : public UIBaseComponent {
public:
    UISlider(IHolder* holder, UILocator var_arg) : UIBaseComponent(holder, std::move(var_arg)) {}

    void OnCreate(const UIArgs& args) override;
    /// [Limit: 0..1] The normalised value; -1 without a slider.
    float GetValue() const;
    /// [Limit: 0..1, clamped]
    void SetValue(float normalized);
    eng::Slider* NativeSlider() const { return m_nativeSlider.Get(); }

protected:
    void OnDestroyed() override;

private:
    eng::Ref<eng::Slider> m_nativeSlider;
};

}  // namespace Korvane
