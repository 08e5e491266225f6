#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace eng {

class Canvas;
class Graphic;
class Reflector;

/// Makes a sorting root canvas (on the same object) hit-testable. The hit is the last-drawn
/// graphic that takes the pointer (see Graphic) whose canvas groups do not let it through.
class GraphicRaycaster : public Behaviour {
public:
    static void Reflect(Reflector& r);

    /// The topmost graphic of this canvas under the screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    Canvas* GetCanvas() const;
};

}  // namespace eng
