#pragma once
// The NPC kit: ground units that walk the navigation mesh and feed their animators.
//
// How this works: `NPCController` sits on the unit's moving object beside its `eng::NavAgent`.
// The agent plans and moves the transform (never turns it); every frame while the agent is
// enabled the controller steers: it takes the agent's desired velocity, tests the ground
// below, turns the body towards the motion (or towards the destination with `lookAtTarget`)
// and feeds the animator's "Forward", "Turn", "Crouch", "OnGround", "Jump" and "JumpLeg"
// parameters. `NPC` is the unit's root: it switches every `IReactivate` part (the controller,
// `NPCStats`) on and off with the unit, swaps between the animated body and ragdoll parts, and
// plays roar and attack clips. A unit kind's AI talks to the controller only (SetTarget,
// StopAgent, Arrived, ...), so it works the same on any mesh and with any avoidance beneath.
//
// Misuse stays quiet: without an agent, or while inactive, movement calls do nothing; a
// destination given again does not re-plan; a random destination that finds no mesh keeps
// the unit where it is.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/IReactivate.h"

namespace eng {
class Reflector;
}  // namespace eng

namespace Korvane {

class NPC;

class NPCController final : public eng::Behaviour, public IReactivate {
public:
    /// Navigation area 3's bit in an agent's area mask (doors and exits).
    static constexpr int User3Mask = 8;
    /// Walkable area 0 only: where random destinations are sampled.
    static constexpr int WalkableMask = 1;

    static void Reflect(eng::Reflector& r);

    eng::Ref<NPC> npc;
    bool lookAtTarget = false;
    bool hasRootMotion = false;
    bool useRigidbody = false;
    float m_MovingTurnSpeed = 360.f;      ///< [Units: deg/s per radian of turn] while moving
    float m_StationaryTurnSpeed = 180.f;  ///< [Units: deg/s per radian of turn] standing
    float m_JumpPower = 12.f;             ///< [Units: m/s]
    float m_GravityMultiplier = 2.f;
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1.f;
    float m_AnimSpeedMultiplier = 1.f;
    float m_GroundCheckDistance = 0.1f;   ///< [Units: m]
    /// [Units: m/s] The speed that reads as "Forward" 1 (a full run), so walk and run clips are
    /// told apart; the unit sets it from its row at show. 0: the agent's current top speed.
    float runSpeed = 0.f;

    // IReactivate: activation resets the pose flags, opens area 3 and restarts the agent.
    void OnActive() override;
    void OnInactive() override;

    void OpenUser3Mask();
    void CloseUser3Mask();
    /// Lays the capsule along Z (a fallen body) / stands it up along Y.
    void LieDown();
    void LieUp();

    /// While the agent is enabled: brake (keeping the path) or resume. Stopping moves
    /// `Destination` to the current position, so the next SetTarget re-plans.
    void StopAgent(bool isStopped);
    /// While the agent is enabled: resume and head for `target`, planning only when it differs
    /// from the last destination.
    void SetTarget(eng::Vector3 target);
    void SetTarget(eng::Vector3 target, float speed);
    /// Heads for a random mesh point of area 0 about `dist` away; stays put when none is found.
    void SetRandomTarget(float dist);
    void SetRandomTarget(float dist, float speed);
    /// A mesh point of `layermask`'s areas within `dist` of origin + a random offset of up to
    /// `dist`; the zero vector when the mesh is not found there.
    static eng::Vector3 RandomNavPosition(eng::Vector3 origin, float dist, int layermask);
    bool HasPath() const;
    /// Horizontally within Radius × 2.1 of `Destination` (height is ignored).
    bool Arrived() const;
    /// The capsule's radius standing, half its height lying; the agent's radius without a capsule.
    float Radius() const;

    /// Roars and plays the animator's "Attack" state.
    void TryAttack();
    /// Animation event of the attack clip: the NPC's attack lands now.
    void FightHit();
    /// One frame of steering: `move` is a world velocity (its length is capped at 1 for turning
    /// and animation).
    void Move(eng::Vector3 move, bool crouch, bool jump);
    /// State 1 plays "Attack".
    void PlayAnimator(int state);

    bool Crouching() const { return m_Crouching; }
    bool IsGrounded() const { return m_IsGrounded; }
    eng::Vector3 Destination() const { return m_Destination; }
    void SetDestination(eng::Vector3 destination) { m_Destination = destination; }

    eng::NavAgent* Agent() const { return m_Agent.Get(); }
    eng::Animator* GetAnimator() const { return m_Animator.Get(); }
    eng::RigidBody* GetRigidbody() const { return m_Rigidbody.Get(); }
    eng::CapsuleCollider* Capsule() const { return m_Capsule.Get(); }
    /// The collider on the controller's object (its capsule, or any other), or null.
    eng::Collider* GetCollider() const;
    NPC* GetNPC() const;

    void Awake() override;
    void Update() override;

private:
    bool AgentEnabled() const;
    void CheckGround(eng::Vector3& groundNormal);
    void ScaleCapsule(bool crouch);
    /// "Forward" for a forward speed: that speed over `runSpeed`, within -1..1.
    float ForwardAmount(float forwardSpeed) const;
    void UpdateAnimator(eng::Vector3 move, float turn, float forward);

    eng::Ref<eng::NavAgent> m_Agent;
    eng::Ref<eng::Animator> m_Animator;
    eng::Ref<eng::RigidBody> m_Rigidbody;
    eng::Ref<eng::CapsuleCollider> m_Capsule;
    float m_CheckDistance = 0.1f;
    float m_CapsuleHeight = 0.f;
    eng::Vector3 m_CapsuleCenter;
    bool m_Crouching = false;
    bool m_IsGrounded = true;
    eng::Vector3 m_Destination;
    bool m_HasDestination = false;
};

}  // namespace Korvane
