/*
 * Maps each pointer event kind to its own listener list and derives the handled mask from which
 * lists have listeners. The mask is worked out on every query, so adding or removing a listener
 * counts from the next one. An arriving event raises the list that On returns for its kind.
 */
#include "engine/ui/PointerTrigger.h"

#include "engine/core/Reflector.h"

namespace eng {

void PointerTrigger::Reflect(Reflector& r) {
    r.EventField("onPointerEnter", &PointerTrigger::onPointerEnter)
        .EventField("onPointerExit", &PointerTrigger::onPointerExit)
        .EventField("onPointerDown", &PointerTrigger::onPointerDown)
        .EventField("onPointerUp", &PointerTrigger::onPointerUp)
        .EventField("onPointerClick", &PointerTrigger::onPointerClick)
        .EventField("onInitializePotentialDrag", &PointerTrigger::onInitializePotentialDrag)
        .EventField("onBeginDrag", &PointerTrigger::onBeginDrag)
        .EventField("onDrag", &PointerTrigger::onDrag)
        .EventField("onEndDrag", &PointerTrigger::onEndDrag)
        .EventField("onScroll", &PointerTrigger::onScroll);
}

PointerTrigger::Entry& PointerTrigger::On(PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Enter: return onPointerEnter;
        case PointerEventKind::Exit: return onPointerExit;
        case PointerEventKind::Down: return onPointerDown;
        case PointerEventKind::Up: return onPointerUp;
        case PointerEventKind::Click: return onPointerClick;
        case PointerEventKind::InitializePotentialDrag: return onInitializePotentialDrag;
        case PointerEventKind::BeginDrag: return onBeginDrag;
        case PointerEventKind::Drag: return onDrag;
        case PointerEventKind::EndDrag: return onEndDrag;
        case PointerEventKind::Scroll: return onScroll;
    }
    // Reached only by a value that is no single kind, such as several bits combined; a reference
    // must still be returned.
    return onPointerClick;
}

std::uint16_t PointerTrigger::HandledPointerEvents() const {
    auto* self = const_cast<PointerTrigger*>(this);
    std::uint16_t mask = 0;
    // Walks the single bits from Enter up to Scroll, so Scroll has to stay the highest kind.
    // Listeners on Down and Click give 4 | 16 = 20.
    for (std::uint16_t bit = 1; bit <= static_cast<std::uint16_t>(PointerEventKind::Scroll); bit = static_cast<std::uint16_t>(bit << 1))
        if (!self->On(static_cast<PointerEventKind>(bit)).Empty()) mask = static_cast<std::uint16_t>(mask | bit);
    return mask;
}

}  // namespace eng
