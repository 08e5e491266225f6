#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Reflector;

/// Raises an event per pointer event kind it has listeners for, e.g. a start button that reacts
/// on pointer down. Only kinds with listeners are taken, so a trigger with a down entry leaves
/// drags to a scroll view above it.
class PointerTrigger : public Behaviour, public PointerHandler {
public:
    using Entry = Event<const PointerEventData&>;

    static void Reflect(Reflector& r);

    /// The event of one kind.
    Entry& On(PointerEventKind kind);
    void Add(PointerEventKind kind, Entry::Listener listener) { On(kind).AddListener(std::move(listener)); }
    bool Remove(PointerEventKind kind, const Entry::Listener& listener) { return On(kind).RemoveListener(listener); }

    std::uint16_t HandledPointerEvents() const override;
    void OnPointerEnter(PointerEventData& d) override { Raise(PointerEventKind::Enter, d); }
    void OnPointerExit(PointerEventData& d) override { Raise(PointerEventKind::Exit, d); }
    void OnPointerDown(PointerEventData& d) override { Raise(PointerEventKind::Down, d); }
    void OnPointerUp(PointerEventData& d) override { Raise(PointerEventKind::Up, d); }
    void OnPointerClick(PointerEventData& d) override { Raise(PointerEventKind::Click, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override { Raise(PointerEventKind::InitializePotentialDrag, d); }
    void OnBeginDrag(PointerEventData& d) override { Raise(PointerEventKind::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Raise(PointerEventKind::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Raise(PointerEventKind::EndDrag, d); }
    void OnScroll(PointerEventData& d) override { Raise(PointerEventKind::Scroll, d); }

    Entry onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onInitializePotentialDrag,
        onBeginDrag, onDrag, onEndDrag, onScroll;

private:
    void Raise(PointerEventKind kind, const PointerEventData& d) { On(kind).Invoke(d); }
};

}  // namespace eng
