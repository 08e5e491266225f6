/*
 * Looks the slider up once at creation and forwards value reads and writes to it until the
 * component is destroyed.
 */
#include "game/ui/framework/UISlider.h"

#include "game/ui/framework/UIUtil.h"

namespace Korvane {

void UISlider::OnCreate(const UIArgs& /*args*/) {
    UIBaseComponent::OnCreate({});
    m_nativeSlider = UIUtil::FindSlider(GetTransform(), {});
}

float UISlider::GetValue() const {
    const eng::Slider* slider = m_nativeSlider.Get();
    // -1 lies outside 0..1, so a missing slider can be told from one at 0.
    return slider ? slider->GetNormalizedValue() : -1.f;
}

void UISlider::SetValue(float normalized) {
    if (eng::Slider* slider = m_nativeSlider.Get()) slider->SetNormalizedValue(normalized);
}

void UISlider::OnDestroyed() {
    m_nativeSlider.Reset();
    UIBaseComponent::OnDestroyed();
}

}  // namespace Korvane
