/*
 * Scrolls a content rectangle by rewriting its anchored position from drags, wheel steps and a
 * per-frame update. CalculateOffset compares content and view bounds in the view's local space and
 * returns the correction that closes a gap at an edge. The drag handlers place the content
 * relative to a start pose that OnBeginDrag has to record first, while LateUpdate measures
 * velocity during a drag and spends it after release. LateUpdate also compares bounds and position
 * with the ones it stored last to decide when to fire onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

void ScrollRect::Reflect(Reflector& r) {
    r.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .EnumField("movementType", &ScrollRect::movementType,
                   {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}})
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .EventField("onValueChanged", &ScrollRect::onValueChanged);
}

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped approach of `target`; `velocity` carries between calls.
float SmoothApproach(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the caller passes a zero or negative time.
    smoothTime = math::Max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays within 0..1 for x ≥ 0, so a long frame does not make the
    // spring diverge. From rest with smoothTime 0.1 and dt 0.02, x is 0.4 and decay about 0.67,
    // which leaves 1.4 · 0.67 ≈ 94% of the distance.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// How far content dragged `overshoot` past an edge is drawn past it: less and less, never more
// than the view size.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // An overshoot of 100 in a view of 200 gives 1 − 1 / 1.275 ≈ 0.216, so about 43 units are
    // shown.
    const float damped = (1.f - 1.f / (std::fabs(overshoot) * 0.55f / viewSize + 1.f)) * viewSize;
    return overshoot < 0.f ? -damped : damped;
}
}  // namespace

std::uint16_t ScrollRect::HandledPointerEvents() const {
    // InitializePotentialDrag is listed because its handler zeroes the velocity, which stops
    // coasting content before a drag begins.
    return PointerEventKind::InitializePotentialDrag | PointerEventKind::BeginDrag | PointerEventKind::Drag |
           PointerEventKind::EndDrag | PointerEventKind::Scroll;
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    // Gives null when this object's transform is not a RectTransform; the bounds methods then
    // return empty bounds and the drag handlers do nothing.
    return dynamic_cast<RectTransform*>(&GetTransform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    if (!view) return {};
    const Rect r = view->GetRect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = ViewRect();
    if (!c || !view) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Starts inverted so the first corner sets both limits. Using all four corners yields an
    // axis-aligned box even when the content is rotated relative to the view.
    Bounds b{{math::Infinity, math::Infinity}, {-math::Infinity, -math::Infinity}};
    for (const Vector3& w : corners) {
        const Vector3 p = view->InverseTransformPoint(w);
        b.min = Vector2::Min(b.min, {p.x, p.y});
        b.max = Vector2::Max(b.max, {p.x, p.y});
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    const Bounds v = ViewBounds();
    const Vector2 pivot = c->GetPivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(v.Size(), axis) - At(b.Size(), axis);
        if (excess <= 0.f) continue;
        // Content 60 long in a view of 100 with pivot 1 has an excess of 40, all added below its
        // minimum, so it comes to rest against the view's maximum edge.
        At(b.min, axis) -= excess * At(pivot, axis);
        At(b.max, axis) += excess * (1.f - At(pivot, axis));
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // Tests the edges as they would be after moving by `delta`. With the view at 0..100 and
        // the content moved to 20..320, the low edge shows a gap and the offset is -20. An
        // anchored-position step is taken as an equal step in view space, which holds when the
        // content's parent shares the view's scale and orientation.
        const float lo = At(c.min, axis) + At(delta, axis), hi = At(c.max, axis) + At(delta, axis);
        if (lo > At(v.min, axis))
            At(offset, axis) = At(v.min, axis) - lo;
        else if (hi < At(v.max, axis))
            At(offset, axis) = At(v.max, axis) - hi;
    }
    return offset;
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(c.Size(), axis) - At(v.Size(), axis);
        const float fromMin = At(v.min, axis) - At(c.min, axis);
        // With nothing hidden the division would be by zero, so the result is one end or the
        // other, with a small tolerance for rounding.
        if (hidden <= 0.f)
            At(out, axis) = fromMin > 0.001f ? 1.f : 0.f;
        else
            At(out, axis) = fromMin / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(0, value.x);
    SetNormalizedPosition(1, value.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Bounds v = ViewBounds();
    const Bounds b = ContentBounds();
    const float hidden = At(b.Size(), axis) - At(v.Size(), axis);
    // Inverts GetNormalizedPosition: for a view at 0..100 and content 300 long, 0.25 puts the
    // content's minimum at 0 − 0.25 · 200 = -50. `value` is not clamped, so one outside 0..1
    // places the content past an edge.
    const float wantedMin = At(v.min, axis) - value * hidden;
    const float shift = wantedMin - At(b.min, axis);
    // A shift this small counts as already in place, which avoids a re-layout and leaves the
    // velocity alone.
    if (std::fabs(shift) <= 1e-4f) return;
    Vector2 position = c->GetAnchoredPosition();
    At(position, axis) += shift;
    c->SetAnchoredPosition(position);
    At(m_velocity, axis) = 0.f;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->GetAnchoredPosition();
    // A locked axis keeps its coordinate, so callers can compute both axes freely.
    // SetNormalizedPosition writes the position itself and is not held by this lock.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    if (!content || !view || !IsActiveAndEnabled()) return;
    // Both start points must be known before m_dragging turns true, because OnDrag measures from
    // them.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, m_pointerStart)) return;
    m_contentStart = content->GetAnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = ViewRect();
    if (!m_dragging || !content || !view) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position, local)) return;
    // Measured from the start pose, not from the last event, so distance held back at an edge is
    // not lost and the content meets the pointer again on the way back.
    Vector2 position = m_contentStart + (local - m_pointerStart);
    const Vector2 offset = CalculateOffset(position - content->GetAnchoredPosition());
    position += offset;
    // The offset has just put the content exactly at the edge; its sign is opposite to the
    // overshoot, so subtracting the damped amount moves the content out again. In a view of 200,
    // an offset of -100 leaves it about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        if (offset.x != 0.f) position.x -= RubberBand(offset.x, viewSize.x);
        if (offset.y != 0.f) position.y -= RubberBand(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    Vector2 delta = data.scrollDelta;
    // A one-axis view takes the stronger wheel axis.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    // Wheel up reveals what is above: the content moves down.
    Vector2 position = c->GetAnchoredPosition() - delta * scrollSensitivity;
    // Elastic content may pass the edge here, since LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->GetAnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // While dragging, the pointer alone places the content, so spring and inertia wait for
    // release.
    if (!m_dragging && dt > 0.f && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 position = c->GetAnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(m_velocity, axis);
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.f) {
                At(position, axis) = SmoothApproach(At(position, axis), At(position, axis) + At(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1.f) v = 0.f;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at a rate of 0.25, two
                // half-second steps each halve the speed, the same as one full second.
                v *= std::pow(decelerationRate, dt);
                // Exponential decay never reaches zero by itself, so speeds below one unit per
                // second count as stopped.
                if (std::fabs(v) < 1.f) v = 0.f;
                At(position, axis) += v * dt;
            } else {
                v = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->GetAnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && inertia && dt > 0.f) {
        // Has to run before m_prevPosition is overwritten below, as it still holds the last
        // recorded position. The blend takes 20% of the new measurement at dt = 0.02, so one
        // uneven frame does not set the release speed.
        const Vector2 measured = (c->GetAnchoredPosition() - m_prevPosition) / dt;
        m_velocity = Vector2::Lerp(m_velocity, measured, dt * 10.f);
    }
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const Vector2 position = c->GetAnchoredPosition();
    if (!m_hasPrev || !(view == m_prevView) || !(bounds == m_prevContent) || position != m_prevPosition) {
        // The first pass only records a baseline and notifies nobody. Everything is stored before
        // the event fires, so content moved by a listener is noticed as a new change in the next
        // LateUpdate.
        const bool notify = m_hasPrev;
        m_prevView = view;
        m_prevContent = bounds;
        m_prevPosition = position;
        m_hasPrev = true;
        if (notify) onValueChanged.Invoke(GetNormalizedPosition());
    }
}

}  // namespace eng
