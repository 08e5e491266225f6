#pragma once
// A two-ended portal: a traveller that enters the entry comes out at the exit.
//
// How this works: the portal finds its `ProtalEntry` and `ProtalExit` among its children and
// listens to both. A collider whose tag is in `TargetTag` entering the entry is moved, with the
// rigid body that carries it, to the exit's ground point (keeping its own height); once it
// leaves the exit's trigger, a two-way portal swaps the world positions of its ends, so the
// next trip runs back. `TransTime` counts the trips left: the trip that uses the last one
// destroys the portal; 0 or below never runs out.
//
// Sound on bad content: a portal without an exit, or whose exit is taken by something solid
// (a wall, a rock, a parked car), carries nobody — a traveller is never dropped into a place it
// cannot drive out of — and the trip is not counted. The problem is logged once per portal. A
// traveller kept waiting in the entry is carried as soon as the exit clears, while it is still
// in the entry.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class Collider;
class Reflector;
}  // namespace eng

namespace Korvane {

class ProtalEntry;
class ProtalExit;

class Protal : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    eng::Ref<ProtalEntry> entry;
    eng::Ref<ProtalExit> exit;
    /// Tags that may travel.
    std::vector<std::string> TargetTag{"Player"};
    bool IsOneWay = false;
    /// Trips left; 0 or below: unlimited.
    int TransTime = 0;
    /// A traveller has come out and not yet left the exit.
    bool IsInTrans = false;

    void TransPort(eng::Collider& target);
    void TransPortEnd(eng::Collider& target);

    /// Whether `traveller` could be put down at `point` (its own height kept) without standing
    /// in something solid.
    static bool ExitIsClear(const eng::Collider& traveller, eng::Vector3 point);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool MayTravel(const eng::Collider& target) const;
    void WarnOnce(const char* problem);

    // A traveller that entered while the exit was blocked.
    eng::Ref<eng::Collider> m_waiting;
    bool m_warned = false;
};

}  // namespace Korvane
