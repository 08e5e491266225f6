#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace eng {
class Collider;
class Reflector;
}  // namespace eng

namespace Korvane {

/// The way into a portal: its trigger passes whatever enters it on to the portal.
class ProtalEntry : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    eng::Event<eng::Collider&> OnTriggerEntry;

protected:
    void OnTriggerEnter(eng::Collider& other) override { OnTriggerEntry.Invoke(other); }
};

}  // namespace Korvane
