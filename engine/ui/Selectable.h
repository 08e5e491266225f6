#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;
class Reflector;
class StructReflector;

/// Base of the controls the pointer operates. A control is interactable when its own flag and
/// every canvas group above it allow it. With the colour-tint transition its target graphic
/// (the graphic on its object unless set) is tinted by state: disabled, pressed (down and
/// inside), highlighted (inside) or normal; tints apply at once.
class Selectable : public Behaviour, public PointerHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1.f, 1.f, 1.f, 1.f};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.f;
        static void Reflect(StructReflector& r);
    };

    static void Reflect(Reflector& r);

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool on);
    /// Own flag and every canvas group above.
    bool IsInteractable() const;
    State CurrentState() const;
    /// Re-applies the tint (after a canvas group above changed).
    void RefreshState();

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

    void Awake() override;
    void OnEnable() override { RefreshState(); }
    void OnDisable() override;

protected:
    bool IsPointerDown() const { return m_pointerDown; }

private:
    bool m_interactable = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
};

}  // namespace eng
