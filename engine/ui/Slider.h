#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

/// A value in [minValue, maxValue] shown by a fill rectangle (anchored from the start edge to the
/// value) and a handle (anchored at the value), both inside their parents. Pressing or dragging
/// moves the value to the pointer along the direction, measured in the handle's parent (or the
/// fill's parent without a handle).
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Reflect(Reflector& r);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float GetMinValue() const { return m_min; }
    void SetMinValue(float v);
    float GetMaxValue() const { return m_max; }
    void SetMaxValue(float v);
    /// Values round to whole numbers (half to even).
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);

    float GetValue() const { return m_value; }
    /// Clamps (and rounds for whole numbers); raises `onValueChanged` when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// [Limit: 0..1] Position of the value between min and max (0 when they are equal).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEnable() override;

private:
    float Sanitize(float v) const;
    void Assign(float v, bool notify);
    void UpdateVisuals();
    void MoveTo(const PointerEventData& data);
    float m_min = 0.f;
    float m_max = 1.f;
    bool m_wholeNumbers = false;
    float m_value = 0.f;
};

}  // namespace eng
