/*
 * Carries tagged colliders from a child entry trigger to a child exit trigger. The entry's event
 * runs TransPort, which checks the tag, the exit and the free space before it moves anything; the
 * exit's event runs TransPortEnd, which closes the trip and may swap the ends. A traveller refused
 * for a blocked exit is held in m_waiting, and Update retries it through the same TransPort.
 * IsInTrans joins the two halves, so an exit event with no trip before it does nothing.
 */
#include "game/level/Protal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/Log.h"
#include "game/level/ProtalEntry.h"
#include "game/level/ProtalExit.h"

namespace Korvane {

namespace {

// [m] what lies this little above the traveller's underside is the floor it stands on.
constexpr float kFloorSlack = 0.05f;

// The transform to move: the body's if there is one, so that a collider on a child part is not
// pulled away from the body that carries it.
eng::Transform& Mover(eng::Collider& target) {
    eng::RigidBody* body = target.AttachedRigidBody();
    return body ? body->GetTransform() : target.GetTransform();
}

}  // namespace

void Protal::Reflect(eng::Reflector& r) {
    r.Field("entry", &Protal::entry)
        .Field("exit", &Protal::exit)
        .Field("TargetTag", &Protal::TargetTag)
        .Field("IsOneWay", &Protal::IsOneWay)
        .Field("TransTime", &Protal::TransTime)
        .Field("IsInTrans", &Protal::IsInTrans);
}

void Protal::Start() {
    entry = GetGameObject().GetComponentInChildren<ProtalEntry>();
    exit = GetGameObject().GetComponentInChildren<ProtalExit>();
    if (ProtalEntry* in = entry.Get()) in->OnTriggerEntry.AddListener(this, &Protal::TransPort);
    if (ProtalExit* out = exit.Get()) out->OnTriggerExitEvent.AddListener(this, &Protal::TransPortEnd);
    // If this stayed true, the first tagged collider to leave the exit would swap the ends without
    // a trip.
    IsInTrans = false;
}

void Protal::Update() {
    eng::Collider* waiting = m_waiting.Get();
    if (!waiting) return;
    const ProtalEntry* in = entry.Get();
    const eng::Collider* gate = in ? in->GetGameObject().GetComponent<eng::Collider>() : nullptr;
    const eng::Vector3 at = Mover(*waiting).GetPosition();
    const eng::Bounds area = gate ? gate->GetBounds() : eng::Bounds{};
    // Tests the mover's position, not its bounds, and ignores height: with the gate centred at x
    // 10 and extent 2, a mover at 11.5 is still in and one at 12.5 is not.
    const bool stillIn = gate && std::abs(at.x - area.center.x) <= area.extents.x &&
                         std::abs(at.z - area.center.z) <= area.extents.z;
    // Going through TransPort repeats the tag and exit checks; it clears m_waiting itself once the
    // traveller is carried.
    if (stillIn && waiting->IsLive())
        TransPort(*waiting);
    else
        m_waiting.Reset();
}

// Takes off the same two listeners that Start added, so the ends do not call into a destroyed
// portal.
void Protal::OnDestroy() {
    if (ProtalEntry* in = entry.Get()) in->OnTriggerEntry.RemoveListener(this, &Protal::TransPort);
    if (ProtalExit* out = exit.Get()) out->OnTriggerExitEvent.RemoveListener(this, &Protal::TransPortEnd);
}

bool Protal::MayTravel(const eng::Collider& target) const {
    const std::string& tag = target.GetGameObject().GetTag();
    return std::find(TargetTag.begin(), TargetTag.end(), tag) != TargetTag.end();
}

void Protal::TransPort(eng::Collider& target) {
    if (!MayTravel(target) || GetGameObject().IsDestroyRequested()) return;
    const ProtalExit* out = exit.Get();
    if (!out) return WarnOnce("has no exit");
    eng::Transform& mover = Mover(target);
    const eng::Vector3 to{out->GetTransform().GetPosition().x, mover.GetPosition().y,
                          out->GetTransform().GetPosition().z};
    if (!ExitIsClear(target, to)) {
        m_waiting = &target;
        return WarnOnce("has its exit blocked");
    }
    m_waiting.Reset();
    fw::Log::Debug("Portal '{}' carries '{}'", GetName(), mover.GetName());
    mover.SetPosition(to);
    IsInTrans = true;
    // With 1 trip left the count drops to 0 and the portal goes; a count of 0 fails the first
    // test, so it is never lowered.
    if (TransTime > 0 && --TransTime == 0) eng::Object::Destroy(&GetGameObject());
}

void Protal::TransPortEnd(eng::Collider& target) {
    if (!IsInTrans || !MayTravel(target)) return;
    // Cleared before the one-way test, so a one-way portal also ends its trip but leaves its ends
    // in place.
    IsInTrans = false;
    if (IsOneWay) return;
    ProtalEntry* in = entry.Get();
    ProtalExit* out = exit.Get();
    if (!in || !out) return;
    // Saved first, because the next line overwrites the entry's position.
    const eng::Vector3 inAt = in->GetTransform().GetPosition();
    in->GetTransform().SetPosition(out->GetTransform().GetPosition());
    out->GetTransform().SetPosition(inAt);
}

bool Protal::ExitIsClear(const eng::Collider& traveller, eng::Vector3 point) {
    const eng::RigidBody* body = traveller.AttachedRigidBody();
    const eng::Bounds bounds = traveller.GetBounds();
    // The bounds are centred on the collider, not on the mover, so they are shifted by the mover's
    // displacement: a mover going from x 2 to 10 takes a box centre from 2.5 to 10.5.
    const eng::Vector3 offset =
        point - (body ? body->GetTransform() : traveller.GetTransform()).GetPosition();
    const eng::Vector3 centre = bounds.center + offset;
    // The larger horizontal half-size: extents of 1 by 2 give a radius of 2, whatever the height.
    const float radius = std::max(bounds.extents.x, bounds.extents.z);
    const float underside = centre.y - bounds.extents.y;
    for (const eng::Collider* other : eng::Physics::OverlapSphere(centre, radius)) {
        if (other == &traveller || other->IsTrigger()) continue;
        if (body && other->AttachedRigidBody() == body) continue;  // the traveller's own parts
        // With the underside at height 0, a collider whose top is at 0.05 or lower counts as
        // floor, while one with its top at 0.2 blocks the exit.
        if (other->GetBounds().Max().y <= underside + kFloorSlack) continue;
        return false;
    }
    return true;
}

void Protal::WarnOnce(const char* problem) {
    if (m_warned) return;
    m_warned = true;
    fw::Log::Warning("Portal '{}' {}: it carries nobody.", GetName(), problem);
}

}  // namespace Korvane
