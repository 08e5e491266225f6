#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class RectTransform;
class Reflector;

/// Scrolls `content` inside `viewport` (this object's rectangle when unset) by dragging and the
/// wheel. Positions are measured in the viewport's local space: with C the content's bounds
/// (grown to the viewport's size around the content pivot when smaller) and V the viewport,
///   normalised x = (V.min.x − C.min.x) / (C.width − V.width)     0 = left edge, 1 = right edge
///   normalised y = (V.min.y − C.min.y) / (C.height − V.height)   0 = bottom, 1 = top
/// (0 or 1 when the content is not larger). Released content keeps its velocity, decaying by
/// `decelerationRate` per second (inertia); content dragged past an edge follows with a rubber
/// band (elastic) and springs back within about `elasticity` seconds, or stops at the edge
/// (clamped). Motion runs in LateUpdate on unscaled time; `onValueChanged` fires there with the
/// normalised position whenever content or viewport moved.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static void Reflect(Reflector& r);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// [Units: s] Spring-back time of the elastic edge.
    float elasticity = 0.1f;
    bool inertia = true;
    /// [Limit: 0..1] Velocity left after one second.
    float decelerationRate = 0.135f;
    /// [Units: canvas units per wheel step]
    float scrollSensitivity = 1.f;
    Event<Vector2> onValueChanged;

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    /// [Units: canvas units / s]
    Vector2 GetVelocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    std::uint16_t HandledPointerEvents() const override;
    void OnInitializePotentialDrag(PointerEventData&) override { m_velocity = {}; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override { m_dragging = false; }
    void OnScroll(PointerEventData& data) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedPosition(int axis, float value);
    void SetContentAnchoredPosition(Vector2 position);

    Vector2 m_velocity;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_prevPosition;
    Bounds m_prevView, m_prevContent;
    bool m_dragging = false;
    bool m_hasPrev = false;
};

}  // namespace eng
