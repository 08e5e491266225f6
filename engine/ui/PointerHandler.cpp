/*
 * Finds the components that take a pointer event and delivers it to them. FindTarget climbs to the
 * nearest object with a live handler, while Send delivers to one object and does not climb. Both
 * rest on the same test: the handler's mask has the kind's bit and, if it is a behaviour, it is
 * active and enabled.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/core/Behaviour.h"

namespace eng {

PointerHandler* PointerHandler::On(GameObject& object, PointerEventKind kind) {
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (!handler || !handler->Handles(kind)) continue;
        // A handler that is not a Behaviour has no enabled state to check and counts as live.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        return handler;
    }
    return nullptr;
}

GameObject* PointerHandler::FindTarget(GameObject* object, PointerEventKind kind) {
    // The search begins at the object itself; a null start gives null.
    for (GameObject* go = object; go; go = go->GetParentObject())
        if (On(*go, kind)) return go;
    return nullptr;
}

namespace {
void Dispatch(PointerHandler& h, PointerEventKind kind, PointerEventData& d) {
    switch (kind) {
        case PointerEventKind::Enter: h.OnPointerEnter(d); break;
        case PointerEventKind::Exit: h.OnPointerExit(d); break;
        case PointerEventKind::Down: h.OnPointerDown(d); break;
        case PointerEventKind::Up: h.OnPointerUp(d); break;
        case PointerEventKind::Click: h.OnPointerClick(d); break;
        case PointerEventKind::InitializePotentialDrag: h.OnInitializePotentialDrag(d); break;
        case PointerEventKind::BeginDrag: h.OnBeginDrag(d); break;
        case PointerEventKind::Drag: h.OnDrag(d); break;
        case PointerEventKind::EndDrag: h.OnEndDrag(d); break;
        case PointerEventKind::Scroll: h.OnScroll(d); break;
    }
}
}  // namespace

bool PointerHandler::Send(GameObject* object, PointerEventKind kind, PointerEventData& data) {
    if (!object) return false;
    bool sent = false;
    // Index loop: a handler may add components while handling.
    const auto& components = object->Components();
    // size() is read on each pass, so a matching handler appended during this event is sent it
    // too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* handler = dynamic_cast<PointerHandler*>(components[i].get());
        if (!handler || !handler->Handles(kind)) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get()); behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        // The handlers share one data object, so a later one sees what an earlier one changed;
        // `used` does not end the loop.
        Dispatch(*handler, kind, data);
        sent = true;
    }
    return sent;
}

}  // namespace eng
