#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// The HP-bar anchor on a targetable object's template. The object finds it among its
/// children at init, stamps it with its entity id and makes it available while shown; the
/// HP-bar component draws a bar for an available anchor and drops it once the anchor is no
/// longer available or carries another id.
class HPBarPoint final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    /// The bar stays visible after a change, and is shown as soon as the object is shown.
    bool keepShow = false;
    /// The bar is clamped to the screen edges.
    bool edgeShow = false;
    /// The bar sits at a fixed screen position (`rateDelta` x and y as screen fractions).
    bool fixedPoint = false;
    /// World offset of the bar above the anchor.
    eng::Vector3 rateDelta{0.f, 1.f, 0.f};
    /// Use the player's bar.
    bool isPlayer = true;
    /// Use the boss bar; enemy units show a bar only with it.
    bool isBoos = false;

    /// Entity id of the owner, set when it is shown.
    int Id = 0;
    /// True while the owner is shown.
    bool Available = false;

    /// Where the bar points in the world: the anchor's position + `rateDelta`.
    eng::Vector3 HPPoint() const;
};

}  // namespace Korvane
