#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

/// An on/off control: a click flips `isOn`; the checkmark graphic is enabled exactly while on.
class Toggle : public Selectable {
public:
    static void Reflect(Reflector& r);

    /// The checkmark.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return m_isOn; }
    /// Sets the state; raises `onValueChanged` when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;

private:
    void UpdateGraphic();
    bool m_isOn = true;
};

}  // namespace eng
