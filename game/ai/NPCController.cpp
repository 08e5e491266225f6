/*
 * Steers a unit along the navigation mesh and turns that motion into rotation, animator parameters
 * and, with a rigid body, jumps and falls. SetTarget and StopAgent change the agent and the
 * remembered destination. Each frame Update passes the agent's desired velocity to Move, which
 * checks the ground, turns the body, adjusts the capsule and then feeds the animator. OnActive
 * must have enabled the agent first, because most movement calls return early without it.
 */
#include "game/ai/NPCController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/NPC.h"

namespace Korvane {

namespace {
constexpr float kHalf = 0.5f;
constexpr float kArriveFactor = 2.1f;
constexpr float kLookAtRate = 4.f;
constexpr float kDampTime = 0.1f;
}  // namespace

void NPCController::Reflect(eng::Reflector& r) {
    r.Field("npc", &NPCController::npc)
        .Field("lookAtTarget", &NPCController::lookAtTarget)
        .Field("hasRootMotion", &NPCController::hasRootMotion)
        .Field("useRigidbody", &NPCController::useRigidbody)
        .Field("m_MovingTurnSpeed", &NPCController::m_MovingTurnSpeed)
        .Field("m_StationaryTurnSpeed", &NPCController::m_StationaryTurnSpeed)
        .Field("m_JumpPower", &NPCController::m_JumpPower)
        .Field("m_GravityMultiplier", &NPCController::m_GravityMultiplier)
        .Field("m_RunCycleLegOffset", &NPCController::m_RunCycleLegOffset)
        .Field("m_MoveSpeedMultiplier", &NPCController::m_MoveSpeedMultiplier)
        .Field("m_AnimSpeedMultiplier", &NPCController::m_AnimSpeedMultiplier)
        .Field("m_GroundCheckDistance", &NPCController::m_GroundCheckDistance)
        .Field("runSpeed", &NPCController::runSpeed)
        .Method("FightHit", &NPCController::FightHit);
}

// Caches the components that the other methods use. The agent stays disabled until OnActive, so
// the unit does not move before it is activated.
void NPCController::Awake() {
    if (!npc) npc = GetComponentInParent<NPC>(true);
    if (auto* agent = GetComponent<eng::NavAgent>()) {
        agent->rotateTransform = false;  // the controller turns the body itself
        agent->moveTransform = true;
        agent->SetEnabled(false);
        m_Agent = agent;
    }
    m_Animator = GetComponent<eng::Animator>();
    m_Rigidbody = GetComponent<eng::RigidBody>();
    m_Capsule = GetComponent<eng::CapsuleCollider>();
    if (eng::CapsuleCollider* capsule = m_Capsule.Get()) {
        // The standing size is kept because ScaleCapsule overwrites the capsule's height and
        // centre and later needs the originals back.
        m_CapsuleHeight = capsule->GetHeight();
        m_CapsuleCenter = capsule->GetCenter();
    }
    m_CheckDistance = m_GroundCheckDistance;
}

eng::Collider* NPCController::GetCollider() const {
    if (eng::CapsuleCollider* capsule = m_Capsule.Get()) return capsule;
    return GetComponent<eng::Collider>();
}

NPC* NPCController::GetNPC() const { return npc.Get(); }

bool NPCController::AgentEnabled() const {
    const eng::NavAgent* agent = m_Agent.Get();
    return agent && agent->IsEnabled();
}

void NPCController::OnActive() {
    m_Crouching = false;
    m_IsGrounded = true;
    OpenUser3Mask();
    SetEnabled(true);
    // The agent has to be enabled before the StopAgent call below, which does nothing on a
    // disabled one.
    if (eng::NavAgent* agent = m_Agent.Get()) {
        agent->SetEnabled(true);
        // A unit placed a little off the mesh (a spawn marker above the ground, beside a
        // wall) starts on the nearest mesh point instead of refusing every destination.
        if (!agent->IsOnNavMesh()) agent->Warp(GetTransform().GetPosition());
    }
    StopAgent(false);
}

void NPCController::OnInactive() {
    // This must come before the agent is disabled. In the other order StopAgent would return
    // early, and the old destination would still count as current after reactivation.
    StopAgent(true);
    if (eng::NavAgent* agent = m_Agent.Get()) agent->SetEnabled(false);
    SetEnabled(false);
}

void NPCController::OpenUser3Mask() {
    // Only the bit for area 3 changes: a mask of 1 becomes 9 here, and CloseUser3Mask turns 9 back
    // into 1.
    if (eng::NavAgent* agent = m_Agent.Get()) agent->areaMask |= User3Mask;
}

void NPCController::CloseUser3Mask() {
    if (eng::NavAgent* agent = m_Agent.Get()) agent->areaMask &= ~User3Mask;
}

void NPCController::LieDown() {
    if (eng::CapsuleCollider* capsule = m_Capsule.Get()) capsule->SetDirection(2);
}

void NPCController::LieUp() {
    if (eng::CapsuleCollider* capsule = m_Capsule.Get()) capsule->SetDirection(1);
}

void NPCController::StopAgent(bool isStopped) {
    if (!AgentEnabled()) return;
    m_Agent->isStopped = isStopped;
    // Forgetting the destination makes SetTarget plan again even for the same point. Resuming
    // leaves it alone, so SetTarget can resume first and still recognise a repeated target.
    if (isStopped) {
        m_Destination = GetTransform().GetPosition();
        m_HasDestination = false;
    }
}

void NPCController::SetTarget(eng::Vector3 target) {
    if (!AgentEnabled()) return;
    StopAgent(false);
    // Callers may pass the same point every frame. The comparison is exact, so a target that moves
    // at all is planned again.
    if (m_HasDestination && m_Destination == target) return;
    m_Destination = target;
    // A destination the mesh refused is tried again the next time it is given.
    m_HasDestination = m_Agent->SetDestination(target);
}

void NPCController::SetTarget(eng::Vector3 target, float speed) {
    SetTarget(target);
    // The speed is set even when the destination was unchanged, so a unit can go from walking to
    // running on its current path.
    if (AgentEnabled()) m_Agent->speed = speed;
}

void NPCController::SetRandomTarget(float dist) {
    if (!AgentEnabled()) return;
    eng::NavSample sample;
    const eng::Vector3 origin = GetTransform().GetPosition();
    const eng::Vector3 probe = origin + eng::Random::PointInSphere() * dist;
    // Heading for the world origin when sampling fails would send units across the level.
    if (!eng::NavMesh::SampleNearest(probe, sample, dist, WalkableMask)) return;
    SetTarget(sample.position);
}

void NPCController::SetRandomTarget(float dist, float speed) {
    SetRandomTarget(dist);
    // The new speed applies even when no random point was found and the old destination stays.
    if (AgentEnabled()) m_Agent->speed = speed;
}

eng::Vector3 NPCController::RandomNavPosition(eng::Vector3 origin, float dist, int layermask) {
    eng::NavSample sample;
    eng::NavMesh::SampleNearest(origin + eng::Random::PointInSphere() * dist, sample, dist, layermask);
    return sample.position;
}

bool NPCController::HasPath() const {
    const eng::NavAgent* agent = m_Agent.Get();
    return agent && agent->HasPath();
}

bool NPCController::Arrived() const {
    const eng::Vector3 d = GetTransform().GetPosition() - m_Destination;
    return std::sqrt(d.x * d.x + d.z * d.z) < Radius() * kArriveFactor;
}

float NPCController::Radius() const {
    // Direction 1 is the upright Y axis. A lying capsule reaches half its height along the ground,
    // so a capsule of height 2 gives 1.
    if (const eng::CapsuleCollider* capsule = m_Capsule.Get())
        return capsule->GetDirection() == 1 ? capsule->GetRadius() : capsule->GetHeight() * kHalf;
    const eng::NavAgent* agent = m_Agent.Get();
    return agent ? agent->radius : 0.f;
}

// Only starts the roar and the swing. The blow lands later, when the clip's event calls FightHit.
void NPCController::TryAttack() {
    if (NPC* unit = npc.Get()) unit->PlayRoarAudio();
    PlayAnimator(1);
}

void NPCController::FightHit() {
    if (NPC* unit = npc.Get()) unit->ApplyAttack();
}

void NPCController::PlayAnimator(int state) {
    if (state != 1) return;
    if (eng::Animator* animator = m_Animator.Get()) animator->Play("Attack");
}

// Within the stopping distance Move still runs with a zero velocity, so the ground test, turning
// with `lookAtTarget` and the animator's return to idle continue.
void NPCController::Update() {
    if (!AgentEnabled()) return;
    const eng::NavAgent& agent = *m_Agent;
    if (agent.RemainingDistance() > agent.stoppingDistance)
        Move(agent.DesiredVelocity(), false, false);
    else
        Move({}, false, false);
}

void NPCController::CheckGround(eng::Vector3& groundNormal) {
    eng::RayHit hit;
    // The ray starts slightly above the transform so that it does not begin inside or under the
    // floor. Its length varies, because Move shortens it while a body is rising.
    const eng::Vector3 origin = GetTransform().GetPosition() + eng::Vector3::Up() * 0.1f;
    if (eng::Physics::Raycast(origin, eng::Vector3::Down(), hit, m_CheckDistance)) {
        groundNormal = hit.normal;
        m_IsGrounded = true;
    } else {
        groundNormal = eng::Vector3::Up();
        m_IsGrounded = false;
    }
}

void NPCController::Move(eng::Vector3 move, bool crouch, bool jump) {
    eng::Transform& t = GetTransform();
    const float dt = eng::Time::DeltaTime();
    // Measured before the clamp below, which would hide the real speed. With `runSpeed` 4 and a
    // velocity of 2 straight ahead this gives 0.5, but the clamped vector would give 0.25.
    const float stride = ForwardAmount(t.InverseTransformDirection(move).z);
    move = t.InverseTransformDirection(eng::Vector3::ClampMagnitude(move, 1.f));
    eng::Vector3 groundNormal;
    CheckGround(groundNormal);
    // `move` is already in local space, so the ground normal has to be converted as well before
    // the projection.
    move = eng::Vector3::ProjectOnPlane(move, t.InverseTransformDirection(groundNormal));

    // Stays 0 with `lookAtTarget`, where the body is turned directly and the animator's "Turn"
    // gets no steering input.
    float turn = 0.f;
    if (lookAtTarget) {
        // Dropping the height keeps the body upright. The length check skips the turn when the
        // unit stands on its destination, where no direction exists.
        eng::Vector3 to = m_Destination - t.GetPosition();
        to.y = 0.f;
        if (to.SqrMagnitude() > 1e-6f)
            t.SetRotation(eng::Quaternion::Slerp(t.GetRotation(), eng::Quaternion::LookRotation(to), dt * kLookAtRate));
    } else {
        // The angle in radians from straight ahead: a move directly right gives about 1.57, and a
        // zero move gives 0. The rate blends by forward motion, so with the default speeds a
        // `move.z` of 0.5 gives 270, while sideways or backward motion gives 180.
        turn = std::atan2(move.x, move.z);
        const float rate = m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * eng::math::Clamp01(move.z);
        t.Rotate({0.f, turn * rate * dt, 0.f});
    }

    // With `useRigidbody` off this is null, which skips jumping, extra gravity, capsule scaling
    // and the velocity update below.
    eng::RigidBody* body = useRigidbody ? m_Rigidbody.Get() : nullptr;
    if (m_IsGrounded) {
        if (body && jump && !crouch) {
            eng::Vector3 v = body->GetVelocity();
            v.y = m_JumpPower;
            body->SetVelocity(v);
            // Clearing the flag now lets the animator see the jump this frame and keeps the
            // grounded velocity step below from running.
            m_IsGrounded = false;
            m_CheckDistance = 0.1f;
        }
    } else if (body) {
        const eng::Vector3 g = eng::Physics::GetGravity();
        // Adds only the part above normal gravity: with a multiplier of 2 that is one extra g.
        // While the body rises, the short ray keeps the ground it just left from counting as a
        // landing.
        body->AddForce(g * m_GravityMultiplier - g);
        m_CheckDistance = body->GetVelocity().y < 0.f ? m_GroundCheckDistance : 0.01f;
    } else {
        m_CheckDistance = 0.01f;
    }

    // Runs before UpdateAnimator, which reads the crouch flag set here.
    if (body) ScaleCapsule(crouch);
    UpdateAnimator(move, turn, stride);

    // The agent carries the unit along the mesh; a body only adds what the agent cannot:
    // jumps and falls. Its horizontal speed follows the agent's (or the root motion's), so
    // contacts see the motion without physics moving the unit a second time.
    if (body && m_IsGrounded && dt > 0.f) {
        eng::Vector3 v = body->GetVelocity();
        eng::Vector3 horizontal{};
        // Dividing by the frame time turns a displacement into a velocity: 0.05 in a 0.02 s frame
        // is 2.5. The check for a positive `dt` above prevents a division by zero in a paused
        // frame.
        if (hasRootMotion && m_Animator) horizontal = m_Animator->DeltaPosition() * (m_MoveSpeedMultiplier / dt);
        v.x = horizontal.x;
        v.z = horizontal.z;
        body->SetVelocity(v);
    }
}

void NPCController::ScaleCapsule(bool crouch) {
    eng::CapsuleCollider* capsule = m_Capsule.Get();
    if (!capsule) return;
    if (m_IsGrounded && crouch) {
        // Without this return the capsule would halve again on every crouched frame, from 2 to 1
        // to 0.5.
        if (m_Crouching) return;
        capsule->SetHeight(capsule->GetHeight() * kHalf);
        capsule->SetCenter(capsule->GetCenter() * kHalf);
        m_Crouching = true;
        return;
    }
    // Before standing up, a thin sphere is swept upward to look for a ceiling. Its centre starts
    // at `r` and travels the standing height minus `r`, so it ends at the full standing height.
    const float r = capsule->GetRadius() * kHalf;
    const eng::Vector3 origin = GetTransform().GetPosition() + eng::Vector3::Up() * r;
    eng::RayHit hit;
    // A negative layer index is raised to 0, because shifting by a negative amount is undefined.
    const uint32_t mask = 1u << static_cast<uint32_t>(eng::math::Max(eng::Layers::Index("Default"), 0));
    if (!eng::Physics::SphereCast(origin, r, eng::Vector3::Up(), hit, m_CapsuleHeight - r, mask,
                                  eng::QueryTriggers::Ignore)) {
        capsule->SetHeight(m_CapsuleHeight);
        capsule->SetCenter(m_CapsuleCenter);
        m_Crouching = false;
    } else {
        // Something is overhead, so the size is left as it is and the test repeats on the next
        // Move that does not crouch.
        m_Crouching = true;
    }
}

float NPCController::ForwardAmount(float forwardSpeed) const {
    float full = runSpeed;
    // Falls back to the agent's speed, or to 1 without an agent. A top speed of 0 then returns 0
    // instead of dividing by it.
    if (full <= 0.f) full = m_Agent ? m_Agent->speed : 1.f;
    if (full <= 0.f) return 0.f;
    return eng::math::Clamp(forwardSpeed / full, -1.f, 1.f);
}

void NPCController::UpdateAnimator(eng::Vector3 move, float turn, float forward) {
    eng::Animator* animator = m_Animator.Get();
    if (!animator) return;
    const float dt = eng::Time::DeltaTime();
    // Root motion is applied only on the ground, so the clip does not move the unit during a jump
    // or fall.
    animator->applyRootMotion = hasRootMotion && m_IsGrounded;
    animator->SetFloat("Forward", forward, kDampTime, dt);
    animator->SetFloat("Turn", turn, kDampTime, dt);
    animator->SetBool("Crouch", m_Crouching);
    animator->SetBool("OnGround", m_IsGrounded);
    if (!m_IsGrounded) {
        if (const eng::RigidBody* body = m_Rigidbody.Get()) animator->SetFloat("Jump", body->GetVelocity().y);
    } else {
        // Picks the leading leg from the run cycle. The remainder drops whole loops: 3.45 plus an
        // offset of 0.2 gives 0.65, which is in the second half and makes the sign negative.
        const float phase = std::fmod(animator->GetCurrentStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.f);
        animator->SetFloat("JumpLeg", (phase < kHalf ? 1.f : -1.f) * move.z);
    }
    // The speed multiplier applies only while moving on the ground; idle and airborne clips play
    // at normal speed.
    animator->speed = (m_IsGrounded && move.SqrMagnitude() > 0.f) ? m_AnimSpeedMultiplier : 1.f;
}

}  // namespace Korvane
