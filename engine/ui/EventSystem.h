#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Canvas;
class Reflector;

/// Routes the engine's pointers to UI handlers. Lives on the "EventSystem" object; one is live
/// per world at a time (the last enabled there). Each Update it brings canvases up to date, then for every
/// pointer of the input state hit-tests the raycaster canvases from the top of the draw order
/// down (the first hit wins) and sends, like this:
///   press:   enter (from the hit object up to the common ancestor with the previous one), down
///            to the first handler up the hierarchy; the press target is that handler's object
///            or else the click handler's; the drag target is the first drag handler up from the
///            hit (it gets InitializePotentialDrag)
///   move:    enter / exit as the hit changes; once the pointer is `dragThreshold` pixels from
///            the press: BeginDrag, then Drag on each move. Dragging a target other than the
///            press target sends Up to the press target and cancels its click
///   release: Up to the press target; Click when the release is over the same click target and
///            the press is still eligible; EndDrag when dragging; then exit (touch pointers
///            leave).
/// Scroll events come from `InjectScroll` (the windowed driver forwards the wheel there).
class EventSystem : public Behaviour {
public:
    static void Reflect(Reflector& r);
    /// The current world's live event system, or null.
    static EventSystem* Current();

    /// [Units: screen pixels] Distance before a press becomes a drag.
    float dragThreshold = 10.f;

    /// True while the pointer's last hit was a UI graphic.
    bool IsPointerOverUI(int pointerId) const;
    /// The topmost hit graphic's object at a screen point, or null; `canvas` gets its sorting root.
    GameObject* RaycastAt(Vector2 screenPoint, Canvas** canvas = nullptr) const;
    /// Queues a wheel scroll at a screen point, sent at the next Update.
    void InjectScroll(Vector2 screenPoint, Vector2 delta);

    /// The focused object (text inputs take keys while selected).
    GameObject* GetSelected() const { return m_selected.Get(); }
    void SetSelected(GameObject* object);

    /// Routing state of a pointer currently down, or null.
    const PointerEventData* FindPointer(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Tracked {
        PointerEventData data;
        bool seen = false;
        bool overUi = false;
    };
    Tracked& Track(int pointerId);
    void HandleEnter(PointerEventData& data, GameObject* target);
    void Press(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, GameObject* hit, bool allowClick);

    struct Scroll {
        Vector2 position, delta;
    };
    std::vector<Tracked> m_pointers;
    std::vector<Scroll> m_scrolls;
    Ref<GameObject> m_selected;
};

}  // namespace eng
