/*
 * Sends pointer clicks and direct calls alike through Click(), which raises onClick just while the
 * button is live and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"

namespace eng {

void Button::Reflect(Reflector& r) { r.Base<Selectable>().EventField("onClick", &Button::onClick); }

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

std::uint16_t Button::HandledPointerEvents() const { return Selectable::HandledPointerEvents() | PointerEventKind::Click; }

}  // namespace eng
