/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * Changes to the value, the limits or the rounding mode go through Assign, which sanitizes,
 * stores, redraws and then notifies if the value differs. Pointer input runs the other way: MoveTo
 * turns a screen point into a fraction of the track and passes it to SetNormalizedValue, which
 * also ends in Assign.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

void Slider::Reflect(Reflector& r) {
    // The value property uses the silent setter, so writing it by reflection does not fire
    // onValueChanged; the limit and rounding setters do fire it when they alter the value.
    r.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .EnumField("direction", &Slider::direction,
                   {{"LeftToRight", Direction::LeftToRight}, {"RightToLeft", Direction::RightToLeft},
                    {"BottomToTop", Direction::BottomToTop}, {"TopToBottom", Direction::TopToBottom}})
        .Property("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::GetWholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::GetValue, &Slider::SetValueWithoutNotify)
        .EventField("onValueChanged", &Slider::onValueChanged);
}

float Slider::Sanitize(float v) const {
    // The limits may be given in reverse order, and the clamp needs them sorted.
    const float lo = math::Min(m_min, m_max), hi = math::Max(m_min, m_max);
    v = math::Clamp(v, lo, hi);
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    return m_wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::Assign(float v, bool notify) {
    v = Sanitize(v);
    const bool changed = v != m_value;
    m_value = v;
    // Redraws even for an unchanged value, because a new limit moves it: 5 is at 0.5 in 0..10 but
    // at 0.25 in 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Assign(v, true); }
void Slider::SetValueWithoutNotify(float v) { Assign(v, false); }
void Slider::SetMinValue(float v) {
    m_min = v;
    Assign(m_value, true);
}
void Slider::SetMaxValue(float v) {
    m_max = v;
    Assign(m_value, true);
}
void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Assign(m_value, true);
}

// Equal limits would divide zero by zero.
float Slider::GetNormalizedValue() const { return m_min == m_max ? 0.f : math::InverseLerp(m_min, m_max, m_value); }
void Slider::SetNormalizedValue(float t) { SetValue(math::LerpUnclamped(m_min, m_max, math::Clamp01(t))); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = GetNormalizedValue();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        // Only the anchors along the slider's axis change. At t = 0.3 the fill spans 0..0.3, or
        // 0.7..1 when reversed.
        Vector2 lo = fill->GetAnchorMin(), hi = fill->GetAnchorMax();
        (axis == 0 ? lo.x : lo.y) = reversed ? 1.f - t : 0.f;
        (axis == 0 ? hi.x : hi.y) = reversed ? 1.f : t;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Both anchors on the axis meet at one point, so the handle's length there is just its
        // size delta.
        Vector2 lo = handle->GetAnchorMin(), hi = handle->GetAnchorMax();
        (axis == 0 ? lo.x : lo.y) = (axis == 0 ? hi.x : hi.y) = reversed ? 1.f - t : t;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

std::uint16_t Slider::HandledPointerEvents() const {
    return Selectable::HandledPointerEvents() | PointerEventKind::Drag | PointerEventKind::InitializePotentialDrag;
}

void Slider::MoveTo(const PointerEventData& data) {
    // Anchors are fractions of the parent rectangle, so measuring the pointer in that same parent
    // puts the handle under it.
    RectTransform* track = handleRect ? handleRect->GetParentRect() : (fillRect ? fillRect->GetParentRect() : nullptr);
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, data.position, local)) return;
    const Rect r = track->GetRect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.f) return;
    // r.x is the low edge relative to the pivot. On a track 200 wide with a centred pivot it is
    // -100, so local x = 50 gives 0.75, or 0.25 from right to left.
    float t = math::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) MoveTo(data);
}

void Slider::OnDrag(PointerEventData& data) {
    // Each event uses the absolute pointer position, so dragging beyond the track simply holds the
    // value at its end.
    if (IsActiveAndEnabled() && IsInteractable()) MoveTo(data);
}

}  // namespace eng
