/*
 * Turns pointer and scroll input into UI events. Update refreshes the canvases, hit-tests each
 * pointer and feeds the hit to Press, Drag, Release and HandleEnter, which share one
 * PointerEventData per pointer id, kept in m_pointers between frames. That record remembers the
 * press, drag and hover targets, so later phases reach the objects chosen at the press. Pointers
 * missing from the input are then released without a click, and queued scrolls are sent last.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
// Each world has its own live event system: two worlds in one process route separately.
struct LiveEventSystem {
    EventSystem* system = nullptr;
};

// A null node has no ancestors and yields false, so HandleEnter walks all the way to the root when
// the pointer comes from or goes to nothing.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* node) {
    for (const GameObject* go = node; go; go = go->GetParentObject())
        if (go == ancestor) return true;
    return false;
}
}  // namespace

void EventSystem::Reflect(Reflector& r) { r.Field("dragThreshold", &EventSystem::dragThreshold); }

EventSystem* EventSystem::Current() {
    const World* world = World::Current();
    const LiveEventSystem* live = world ? world->FindContext<LiveEventSystem>() : nullptr;
    return live ? live->system : nullptr;
}

void EventSystem::OnEnable() {
    GetWorld().Context<LiveEventSystem>().system = this;
    m_pointers.reserve(10);
    m_scrolls.reserve(4);
}

void EventSystem::OnDisable() {
    // Clears the slot only if this system still holds it: when B was enabled after A, disabling A
    // leaves B live.
    if (auto* live = GetWorld().FindContext<LiveEventSystem>(); live && live->system == this) live->system = nullptr;
}

void EventSystem::SetSelected(GameObject* object) { m_selected = object; }

bool EventSystem::IsPointerOverUI(int pointerId) const {
    for (const Tracked& t : m_pointers)
        if (t.data.pointerId == pointerId) return t.overUi;
    return false;
}

const PointerEventData* EventSystem::FindPointer(int pointerId) const {
    for (const Tracked& t : m_pointers)
        if (t.data.pointerId == pointerId) return &t.data;
    return nullptr;
}

void EventSystem::InjectScroll(Vector2 screenPoint, Vector2 delta) { m_scrolls.push_back({screenPoint, delta}); }

GameObject* EventSystem::RaycastAt(Vector2 screenPoint, Canvas** canvas) const {
    const auto& order = UiSystem::Of(GetWorld()).DrawOrder();
    // Later canvases draw on top, so the walk runs backwards. Testing before decrementing lets the
    // unsigned index stop at 0 without wrapping.
    for (std::size_t i = order.size(); i-- > 0;) {
        Canvas* root = order[i];
        auto* raycaster = root->GetGameObject().GetComponent<GraphicRaycaster>();
        // A canvas without an active raycaster is passed over and does not block the ones beneath
        // it.
        if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
        if (Graphic* hit = raycaster->Raycast(screenPoint)) {
            if (canvas) *canvas = root;
            return &hit->GetGameObject();
        }
    }
    if (canvas) *canvas = nullptr;
    return nullptr;
}

// Finds the record of a pointer id or adds one. The reference holds only until m_pointers next
// grows or is erased from, so Update fetches it anew for each pointer.
EventSystem::Tracked& EventSystem::Track(int pointerId) {
    for (Tracked& t : m_pointers)
        if (t.data.pointerId == pointerId) return t;
    m_pointers.push_back({});
    m_pointers.back().data.pointerId = pointerId;
    return m_pointers.back();
}

void EventSystem::HandleEnter(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.Get();
    // Moving from button A to sibling B under panel P sends Exit to A and Enter to B; P contains
    // both and hears nothing.
    if (old == target) return;
    // Exit from the old object up to (not including) the first ancestor shared with the new one.
    for (GameObject* go = old; go && !IsAncestorOrSelf(go, target); go = go->GetParentObject())
        PointerHandler::Send(go, PointerEventKind::Exit, data);
    // Set between the two loops, so Exit handlers still see the old object in the event data and
    // Enter handlers see the new one.
    data.pointerEnter = target;
    for (GameObject* go = target; go && !IsAncestorOrSelf(go, old); go = go->GetParentObject())
        PointerHandler::Send(go, PointerEventKind::Enter, data);
}

// Starts a gesture: resets the per-press state, then fixes the press and drag targets that Drag
// and Release use until the pointer goes up.
void EventSystem::Press(PointerEventData& data, GameObject* hit) {
    data.pressPosition = data.position;
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.used = false;
    data.pressCanvas = data.hitCanvas;
    HandleEnter(data, hit);
    GameObject* down = PointerHandler::FindTarget(hit, PointerEventKind::Down);
    if (down) PointerHandler::Send(down, PointerEventKind::Down, data);
    GameObject* press = down ? down : PointerHandler::FindTarget(hit, PointerEventKind::Click);
    data.pointerPress = press;
    data.rawPointerPress = hit;
    // A press that finds no handler passes null here, which clears the selection.
    SetSelected(press);
    GameObject* drag = PointerHandler::FindTarget(hit, PointerEventKind::Drag);
    data.pointerDrag = drag;
    if (drag) PointerHandler::Send(drag, PointerEventKind::InitializePotentialDrag, data);
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag || !data.pressed) return;
    // Measured from the press position, not per frame: with a threshold of 10, an offset of (6, 8)
    // has length 10 and starts the drag. Once started, moving back inside the threshold does not
    // end it.
    if (!data.dragging && (data.position - data.pressPosition).Magnitude() >= dragThreshold) {
        PointerHandler::Send(drag, PointerEventKind::BeginDrag, data);
        data.dragging = true;
    }
    if (!data.dragging) return;
    // When one object is both press and drag target it keeps its press, so it gets Up at the
    // release and can still be clicked.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        PointerHandler::Send(press, PointerEventKind::Up, data);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // A pointer held still keeps its drag alive but sends no Drag event.
    if (data.delta != Vector2{}) PointerHandler::Send(drag, PointerEventKind::Drag, data);
}

void EventSystem::Release(PointerEventData& data, GameObject* hit, bool allowClick) {
    GameObject* press = data.pointerPress.Get();
    if (press) PointerHandler::Send(press, PointerEventKind::Up, data);
    // The click target is looked up again from the release hit, so letting go over another
    // control, or over nothing, sends no Click.
    if (allowClick && press && data.eligibleForClick && PointerHandler::FindTarget(hit, PointerEventKind::Click) == press)
        PointerHandler::Send(press, PointerEventKind::Click, data);
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.Get()) PointerHandler::Send(drag, PointerEventKind::EndDrag, data);
    // Cleared only after the sends above, so Up, Click and EndDrag handlers can still read the
    // targets and the dragging flag.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.pressed = false;
    data.eligibleForClick = false;
}

void EventSystem::Update() {
    const InputState& input = Input::State();
    // Hit tests need this frame's layout; with nothing to route, the render pass alone
    // brings the canvases up to date.
    if (input.PointerCount() > 0 || !m_scrolls.empty() || !m_pointers.empty()) UiSystem::Of(GetWorld()).UpdateCanvases();
    // Pointers the input does not list this frame keep false, which is how the loop further down
    // finds the vanished ones.
    for (Tracked& t : m_pointers) t.seen = false;

    for (int i = 0, n = input.PointerCount(); i < n; ++i) {
        const PointerState& p = input.GetPointer(i);
        Tracked& t = Track(p.id);
        t.seen = true;
        PointerEventData& data = t.data;
        data.position = p.position;
        data.delta = p.delta;
        GameObject* hit = RaycastAt(p.position, &data.hitCanvas);
        t.overUi = hit != nullptr;
        switch (p.phase) {
            case PointerPhase::Began: Press(data, hit); break;
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                if (!data.pressed) Press(data, hit);  // first seen mid-gesture
                HandleEnter(data, hit);
                Drag(data);
                break;
            case PointerPhase::Ended:
            case PointerPhase::Canceled:
                // Runs before Release so that movement in the last frame counts: a pointer that
                // crosses the threshold just then gets BeginDrag and Drag before its EndDrag.
                Drag(data);
                Release(data, hit, p.phase == PointerPhase::Ended);
                HandleEnter(data, nullptr);
                // Release has already cleared pressed, so the cancelling loop skips this record
                // and the erase below removes it.
                t.seen = false;  // gone after this frame
                break;
        }
    }
    // Pointers that vanished without an end (focus lost) are cancelled.
    for (Tracked& t : m_pointers) {
        if (t.seen || !t.data.pressed) continue;
        Release(t.data, nullptr, false);
        HandleEnter(t.data, nullptr);
    }
    std::erase_if(m_pointers, [](const Tracked& t) { return !t.seen && !t.data.pressed; });

    // Indexing and copying each entry keep the loop valid if a handler calls InjectScroll and the
    // vector grows; a scroll added that way is sent in this same pass.
    for (std::size_t i = 0; i < m_scrolls.size(); ++i) {
        const Scroll s = m_scrolls[i];
        // Each scroll gets fresh event data, so the hover, press and drag state of tracked
        // pointers is untouched.
        PointerEventData data;
        data.pointerId = -1;
        data.position = s.position;
        data.scrollDelta = s.delta;
        GameObject* hit = RaycastAt(s.position, &data.hitCanvas);
        data.pointerEnter = hit;
        PointerHandler::Send(PointerHandler::FindTarget(hit, PointerEventKind::Scroll), PointerEventKind::Scroll, data);
    }
    m_scrolls.clear();
}

}  // namespace eng
