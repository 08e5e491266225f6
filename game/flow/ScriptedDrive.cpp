/*
 * Drives the player's car along a list of waypoints by feeding the touch control as a finger
 * would. Each update steers towards the current waypoint, or waits there for kills or a time limit
 * before the next leg. Real stick input ends the script for good.
 */
#include "game/flow/ScriptedDrive.h"

#include <cmath>

#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "framework/base/Registry.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/TargetableObject.h"
#include "game/flow/CombatRange.h"
#include "game/flow/PatrolYard.h"
#include "game/presentation/TouchControlComponent.h"
#include "packages/joystick/VirtualJoystick.h"

namespace Korvane {

void ScriptedDrive::Reflect(eng::Reflector& r) {
    r.Field("waypoints", &ScriptedDrive::waypoints)
        .Field("waitKills", &ScriptedDrive::waitKills)
        .Field("maxWait", &ScriptedDrive::maxWait)
        .Field("arriveRadius", &ScriptedDrive::arriveRadius)
        .Field("throttle", &ScriptedDrive::throttle);
}

void ScriptedDrive::Push(float x, float y) {
    auto* touch = fw::Registry::Get<TouchControlComponent>();
    if (!touch) return;
    // The start is sent once per push, so that Release can pair it with one end.
    if (!m_pushing) touch->OnMoveStart();
    m_pushing = true;
    touch->GetMoveForward({x, y});
}

void ScriptedDrive::Release() {
    if (!m_pushing) return;
    m_pushing = false;
    if (auto* touch = fw::Registry::Get<TouchControlComponent>()) touch->OnMoveEnd();
}

void ScriptedDrive::Update() {
    if (m_yielded || m_leg >= waypoints.size()) return;
    auto* touch = fw::Registry::Get<TouchControlComponent>();
    if (!touch) return;
    if (const pkg::VirtualJoystick* stick = touch->Joystick(); stick && stick->IsMoving()) {
        m_yielded = true;
        // Cleared without OnMoveEnd, because the player's own movement is now in progress and must
        // not be cut off.
        m_pushing = false;
        return;
    }
    // The fight this route belongs to: a combat range or a patrol yard.
    const CombatRange* range = CombatRange::Find();
    const PatrolYard* yard = range ? nullptr : PatrolYard::Find();
    const int playerId = range ? range->PlayerId() : yard ? yard->PlayerId() : 0;
    const int killed = range ? range->Kills() : yard ? yard->Kills() : 0;
    const auto* car = dynamic_cast<const TargetableObject*>(EntityExtension::GetGameEntity(playerId));
    if (!car || car->IsDead()) {
        Release();
        return;
    }
    const eng::Vector3 at = car->GetTransform().GetPosition();
    const eng::Vector3 to = waypoints[m_leg];
    const float dx = to.x - at.x;
    const float dz = to.z - at.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (distance > arriveRadius) {
        // The car faces the stick's heading plus the stick's extra turn; undo that turn.
        const float yaw = std::atan2(dx, dz) - touch->tmAdditionnalRotation * (3.14159265f / 180.f);
        Push(std::sin(yaw) * throttle, std::cos(yaw) * throttle);
        return;
    }
    Release();
    // A leg without an entry needs 0 kills, so it ends on arrival.
    const int kills = m_leg < waitKills.size() ? waitKills[m_leg] : 0;
    // Time counts only inside the arrival radius, not while driving.
    m_waited += eng::World::Current()->Clock().deltaTime;
    if (killed >= kills || m_waited >= maxWait) {
        ++m_leg;
        m_waited = 0.f;
    }
}

}  // namespace Korvane
