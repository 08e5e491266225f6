#pragma once
// A gate across a passage that closes behind the player's car.
//
// How this works: the gate's own collider starts as a trigger, so anything drives through.
// When a collider tagged "Player" leaves it, the collider turns solid and its `bars` show (a
// not-walkable navigation source on them joins the mesh): the way back is shut. The
// gate never shuts the player away from a recorded enemy that is still alive: the passage's
// two sides are the two half-spaces of the gate's forward axis, and while such an enemy stands
// on the other side from the car the gate stays open — or opens again, when a later wave
// appears there after it closed.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class Collider;
class GameObject;
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class EntranceGate : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    /// Its own collider (the first on the object when not set).
    eng::Ref<eng::Collider> collider;
    /// What shows the gate shut, with its navigation source (optional): active only while closed.
    eng::Ref<eng::Transform> bars;

    bool IsClosed() const { return m_closed; }

    /// Where the recorded spawns of the running batches that are still alive stand.
    static std::vector<eng::Vector3> LivingRecordedEnemies();

    void OnTriggerExit(eng::Collider& other) override;

protected:
    void Awake() override;
    /// Shows the state again, for parts set up after waking.
    void Start() override { SetClosed(m_closed); }
    void Update() override;

private:
    /// True when a living recorded enemy stands on the other side of the gate from `car`.
    bool WouldLockAway(eng::Vector3 car) const;
    void SetClosed(bool closed);

    eng::Ref<eng::Transform> m_player;
    bool m_closed = false;
};

}  // namespace Korvane
