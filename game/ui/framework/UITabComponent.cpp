/*
 * Adds a cached selectable control to a container, looked up at creation and dropped at
 * destruction.
 */
#include "game/ui/framework/UITabComponent.h"

#include "game/ui/framework/UIUtil.h"

namespace Korvane {

void UITabComponent::OnCreate(const UIArgs& /*args*/) {
    UIBaseContainer::OnCreate({});
    m_nativeSelectable = UIUtil::FindSelectable(GetTransform(), {});
}

bool UITabComponent::GetInteractable() const {
    const eng::Selectable* selectable = m_nativeSelectable.Get();
    return selectable && selectable->GetInteractable();
}

void UITabComponent::SetInteractable(bool interactable) {
    if (eng::Selectable* selectable = m_nativeSelectable.Get()) selectable->SetInteractable(interactable);
}

void UITabComponent::OnDestroyed() {
    // Dropped before the base teardown, so from here on GetInteractable answers false and
    // SetInteractable does nothing.
    m_nativeSelectable.Reset();
    UIBaseContainer::OnDestroyed();
}

}  // namespace Korvane
