#pragma once
// Drives the player car of a fixture fight (a combat range or a patrol yard) along a route by
// pushing the touch stick, as a finger would: towards each waypoint in turn, then released
// there until the fight has counted that waypoint's kills (or the wait runs out). A player who takes the stick (keys, pad or a drag)
// ends the route for good, so the same scene stays playable by hand.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace eng {
class Reflector;
}

namespace Korvane {

class ScriptedDrive final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    std::vector<eng::Vector3> waypoints;
    /// Per waypoint: the kill count to wait for there; missing ones do not wait.
    std::vector<int> waitKills;
    /// [Units: seconds] The longest wait at one waypoint.
    float maxWait = 15.f;
    /// [Units: metres] How near counts as there.
    float arriveRadius = 1.f;
    /// [Limit: 0..1] Stick deflection while driving.
    float throttle = 1.f;

    /// The waypoint being driven to or waited at; waypoints.size() once done.
    std::size_t Leg() const { return m_leg; }
    bool YieldedToPlayer() const { return m_yielded; }

    void Update() override;

private:
    void Push(float x, float y);
    void Release();

    std::size_t m_leg = 0;
    float m_waited = 0.f;
    bool m_pushing = false;
    bool m_yielded = false;
};

}  // namespace Korvane
