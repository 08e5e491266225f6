#pragma once
// The gate a stage is left through once its wave is cleared.
//
// How this works: the door's own collider is a trigger behind its two leaves. `OpenDoor` (the
// adventure mode calls it when the wave is cleared) swings the leaves out to world yaw −90 and
// +90. Once the door is open, the player's car (tagged "Player") touching the trigger is taken
// over: `OnMoveStart` fires, the car turns toward `aimPoint` (lifted to the car's height) and
// moves onto it over `aimTime`, its body's own motion stopped meanwhile, then `OnMoveEnd` fires — once.
//
// The trigger counts only while the door is open, so a car cannot leave through a shut door
// even where the leaves' colliders leave a gap; a car already standing in the trigger when the
// door opens is taken in then.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class Reflector;
class RigidBody;
class Transform;
}  // namespace eng

namespace Korvane {

class ExitDoor : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    float aimTime = 1.5f;  ///< [Units: s]
    eng::Ref<eng::Transform> doorLeft;
    eng::Ref<eng::Transform> doorRight;
    eng::Ref<eng::Transform> aimPoint;
    eng::Ref<eng::Collider> collider;
    eng::Event<> OnMoveStart;
    eng::Event<> OnMoveEnd;

    void OpenDoor();
    bool IsOpen() const { return m_open; }
    /// Whether a car has been taken in (from its move's start on).
    bool IsMoving() const { return m_taken; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    void TakeIn(eng::Collider& car);
    /// The tween carries the car; a body still driving or sliding would fight it.
    void HoldStill();

    bool m_open = false;
    bool m_taken = false;
    eng::Ref<eng::RigidBody> m_body;     // the car's body while it is carried in
    eng::Ref<eng::Collider> m_waiting;  // the player's car inside the trigger while the door is shut
};

}  // namespace Korvane
