#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace eng {

class Canvas;

/// The pointer events a handler can take.
enum class PointerEventKind : std::uint16_t {
    Enter = 1 << 0,
    Exit = 1 << 1,
    Down = 1 << 2,
    Up = 1 << 3,
    Click = 1 << 4,
    InitializePotentialDrag = 1 << 5,
    BeginDrag = 1 << 6,
    Drag = 1 << 7,
    EndDrag = 1 << 8,
    Scroll = 1 << 9,
};
constexpr std::uint16_t operator|(PointerEventKind a, PointerEventKind b) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr std::uint16_t operator|(std::uint16_t a, PointerEventKind b) {
    return static_cast<std::uint16_t>(a | static_cast<std::uint16_t>(b));
}

/// One pointer as the event system routes it. Handlers may read everything; objects are weak
/// references, so a handler destroyed mid-gesture simply stops getting events.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       ///< screen pixels, origin bottom-left
    Vector2 delta;          ///< movement since the previous frame
    Vector2 pressPosition;  ///< where the press began
    Vector2 scrollDelta;    ///< wheel movement, for scroll events
    Ref<GameObject> pointerEnter;     ///< object under the pointer (the hit graphic's)
    Ref<GameObject> pointerPress;     ///< object that took the down (or will take the click)
    Ref<GameObject> rawPointerPress;  ///< object hit at the press
    Ref<GameObject> pointerDrag;      ///< object that takes drag events
    /// The canvas of the current hit (its camera converts screen points for handlers).
    Canvas* hitCanvas = nullptr;
    Canvas* pressCanvas = nullptr;
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
    /// Set by a handler to stop the event system's default handling of this event.
    bool used = false;
};

}  // namespace eng
