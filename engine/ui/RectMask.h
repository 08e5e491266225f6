#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"

namespace eng {

class Reflector;

/// Clips everything beneath it (not the graphic on its own object) to its rectangle, for drawing
/// and hit testing. Nested masks intersect. The clip is the screen-space bounding box of the
/// rectangle's corners, so rotated masks clip to their bounds.
class RectMask final : public Behaviour {
public:
    static void Reflect(Reflector& r);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
