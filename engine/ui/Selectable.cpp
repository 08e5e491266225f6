/*
 * Tracks whether the pointer is inside and pressed, and tints a target graphic to match. The
 * pointer handlers and SetInteractable change the flags and then call RefreshState, which asks
 * CurrentState for the state and writes the colour. The state is worked out afresh each time, so
 * after a change in a canvas group the tint follows only when RefreshState runs again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::ColorBlock::Reflect(StructReflector& r) {
    r.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
}

void Selectable::Reflect(Reflector& r) {
    r.Property("interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
        .EnumField("transition", &Selectable::transition, {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}})
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Clearing the flags keeps an old hover or press from returning; OnEnable computes the tint
    // again from this clean start.
    m_pointerInside = m_pointerDown = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
}

void Selectable::SetInteractable(bool on) {
    if (on == m_interactable) return;
    m_interactable = on;
    // Dropping the press means that re-enabling under a held pointer gives Highlighted, not
    // Pressed. The inside flag stays, because the pointer has not left.
    if (!on) m_pointerDown = false;
    RefreshState();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::Effective(GetTransform()).interactable; }

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Pressed needs both flags: holding and leaving shows Normal, and coming back while still held
    // shows Pressed again.
    if (m_pointerDown && m_pointerInside) return State::Pressed;
    if (m_pointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshState() {
    if (transition != Transition::ColorTint || !IsActiveAndEnabled()) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (CurrentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

std::uint16_t Selectable::HandledPointerEvents() const {
    return PointerEventKind::Enter | PointerEventKind::Exit | PointerEventKind::Down | PointerEventKind::Up;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    RefreshState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    RefreshState();
}
void Selectable::OnPointerDown(PointerEventData&) {
    // A press that starts while the control is blocked is ignored, whereas enter, exit and release
    // are still recorded so the flags are right once it is unblocked.
    if (!IsInteractable()) return;
    m_pointerDown = true;
    RefreshState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    RefreshState();
}

}  // namespace eng
