/*
 * Keeps a two-state flag and mirrors it onto the linked graphic. Clicks go through SetIsOn, which
 * notifies on a real change. Reflection assigns the silent setter, so loading a scene value raises
 * no event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::Reflect(Reflector& r) {
    r.Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify)
        .EventField("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::OnEnable() {
    // The graphic is synced again here because a reflected `isOn` and `graphic` can arrive in
    // either order.
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    // The flag is already updated, so a listener that reads IsOn sees the new value, and one that
    // sets the same value again returns early.
    onValueChanged.Invoke(on);
}

std::uint16_t Toggle::HandledPointerEvents() const { return Selectable::HandledPointerEvents() | PointerEventKind::Click; }

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

}  // namespace eng
