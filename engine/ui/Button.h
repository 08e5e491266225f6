#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

/// A control that raises `onClick` when clicked while interactable.
class Button : public Selectable {
public:
    static void Reflect(Reflector& r);

    Event<> onClick;

    /// Raises `onClick` as a pointer click would (tests, the bot); nothing when the button is not
    /// live or not interactable. Returns whether it clicked.
    bool Click();

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerClick(PointerEventData&) override { Click(); }
};

}  // namespace eng
