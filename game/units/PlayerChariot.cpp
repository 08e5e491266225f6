/*
 * Runs the player's car: it ties the camera and HP bars to the car while shown, swaps weapons,
 * adds shield and turns stick input into velocity. Both shield overloads end in the same
 * saturating addition. Apart from the steering, the methods depend on the record taken in OnShow
 * and do nothing to it when it is missing.
 */
#include "game/units/PlayerChariot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/core/VibrationComponent.h"
#include "game/entity/EntityExtension.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/HPBarComponent.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/units/UnitServices.h"
#include "game/units/Weapon.h"
#include "game/units/WeaponData.h"

namespace Korvane {

namespace {

// Adds in 64 bits and clamps back, so 2147483647 plus 10 stays 2147483647 instead of overflowing.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void PlayerChariot::OnShow(const fw::UserData& userData) {
    Chariot::OnShow(userData);
    // Done before the record is checked, so the camera follows the car even when its data is
    // invalid.
    if (CameraController* camera = GameEntry::CameraController()) camera->SetTarget(&GetTransform());
    m_Data = std::dynamic_pointer_cast<PlayerChariotData>(userData);
    if (!m_Data) {
        fw::Log::Error("My Chariot data is invalid.");
        return;
    }
    if (HPBarComponent* bars = GameEntry::HPBar()) bars->SetPlayerPoint(hpbarPoint());
}

void PlayerChariot::OnHide(bool isShutdown, const fw::UserData& userData) {
    Chariot::OnHide(isShutdown, userData);
    // Clears the anchor so that the bars don't keep pointing at a hidden car.
    if (HPBarComponent* bars = GameEntry::HPBar()) bars->SetPlayerPoint(nullptr);
}

void PlayerChariot::OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                               const fw::UserData& userData) {
    Chariot::OnAttached(child, parentTransform, userData);
    // The player's view cone is never drawn.
    if (Korvane::Weapon* weapon = Weapon()) weapon->RenderFOV(false);
}

void PlayerChariot::ChangeWeapon(int weaponID) {
    if (Entity* weapon = Weapon()) EntityExtension::HideEntity(*weapon);
    if (Entity* range = Range()) EntityExtension::HideEntity(*range);
    if (!m_Data) return;
    // The new weapon record gets a fresh serial id and this car's id and camp, and must be stored
    // before ShowWeapon reads it back below.
    m_Data->SetWeaponData(
        std::make_shared<WeaponData>(EntityExtension::GenerateSerialId(), weaponID, Id(), Camp()));
    EntityExtension::ShowWeapon(m_Data->GetWeaponData());
}

void PlayerChariot::AddShield(int shieldValue) {
    if (!m_Data) return;
    m_Data->SetCurShield(SaturatingAdd(m_Data->CurShield(), shieldValue));
}

void PlayerChariot::AddShield(float percent) {
    if (!m_Data) return;
    const float amount = static_cast<float>(m_Data->MaxShield()) * percent;
    // Converting NaN or a value outside the integer's range is undefined, so NaN becomes 0 and the
    // rest is clamped first. A maximum of 350 at 0.15 gives about 52.5, which adds 52.
    const int64_t whole = std::isnan(amount) ? 0 : static_cast<int64_t>(std::clamp(amount, -2.1e9f, 2.1e9f));
    m_Data->SetCurShield(SaturatingAdd(m_Data->CurShield(), whole));
}

void PlayerChariot::ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                                int HitSoundID) {
    Chariot::ApplyDamage(attacker, damageHP, damageType, HitEffectID, HitSoundID);
    if (VibrationComponent* vibration = GameEntry::VibrationComponent()) vibration->TriggerVibrate();
}

void PlayerChariot::FixedUpdate() {
    if (!m_Data || !Available()) return;
    const TouchControlComponent* touch = GameEntry::TouchControl();
    eng::Collider* collider = CachedCollider();
    eng::RigidBody* body = collider ? collider->AttachedRigidBody() : nullptr;
    const float step = eng::Time::DeltaTime();
    if (touch && touch->moveForward.SqrMagnitude() > 0.f) {
        // Called on every physics step while the stick is held, not just on the first.
        UnitServices::PlayerStartControl();
        // 1 while the reward choice holds no move-speed reward.
        float factor = UnitServices::MoveSpeedFactor();
        // Written as a negated comparison so that NaN, which fails every comparison, also falls
        // back to the minimum. A factor of 0.05 becomes 0.1.
        if (!(factor >= MinMoveSpeedFactor)) factor = MinMoveSpeedFactor;
        GetTransform().SetRotation(eng::Quaternion::Euler(0.f, touch->Heading(), 0.f));
        // The rotation is set first, so Forward() already points along the stick. The product step
        // × 60 is 1 at a step of 1/60 s and 1.2 at 0.02 s.
        if (body)
            body->SetVelocity(GetTransform().Forward() *
                              (touch->SpeedScale() * m_Data->Speed() * factor * step * 60.f));
        return;
    }
    UnitServices::StopEngineRunning();
    if (!body) return;
    const eng::Vector3 velocity = body->GetVelocity();
    // A car already at rest is left alone, with no velocity written to its body.
    if (velocity.SqrMagnitude() == 0.f) return;
    // Clamped, so a long step stops the car instead of sending it backwards.
    body->SetVelocity(eng::Vector3::Lerp(velocity, eng::Vector3::Zero(), eng::Time::FixedDeltaTime() * 1.5f));
}

}  // namespace Korvane
