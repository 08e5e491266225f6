#pragma once
#include <cstdint>

#include "engine/ui/PointerEventData.h"

namespace eng {

class Behaviour;

/// Mixed into a behaviour that reacts to pointer events. `HandledPointerEvents` says which (a
/// PointerEventKind mask); the event system sends each event to the first live behaviour with
/// that bit on the hit object or its ancestors.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual std::uint16_t HandledPointerEvents() const = 0;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}

    bool Handles(PointerEventKind kind) const { return (HandledPointerEvents() & static_cast<std::uint16_t>(kind)) != 0; }

    /// The first live handler of `kind` on `object` itself (not its ancestors), or null.
    static PointerHandler* On(GameObject& object, PointerEventKind kind);
    /// The object, from `object` up through its ancestors, whose handler takes `kind`; null if none.
    static GameObject* FindTarget(GameObject* object, PointerEventKind kind);
    /// Sends `kind` to every handler of it on `object`; false when there was none.
    static bool Send(GameObject* object, PointerEventKind kind, PointerEventData& data);
};

}  // namespace eng
