#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace eng {
class Collider;
class Reflector;
}  // namespace eng

namespace Korvane {

/// The way out of a portal: its trigger tells the portal when a traveller has left it.
class ProtalExit : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    eng::Event<eng::Collider&> OnTriggerExitEvent;

protected:
    void OnTriggerExit(eng::Collider& other) override { OnTriggerExitEvent.Invoke(other); }
};

}  // namespace Korvane
