#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Collider;
class Reflector;
}  // namespace eng

namespace Korvane {

/// A trigger volume around the play area, outside its walls. A game entity that leaves it is
/// hidden through the entity manager (it goes back to its pool); anything else that leaves is
/// destroyed with a warning naming it, since only entities belong in the arena's traffic.
class HideByBoundary : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);
    void OnTriggerExit(eng::Collider& other) override;
};

}  // namespace Korvane
