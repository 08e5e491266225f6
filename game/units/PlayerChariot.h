#pragma once
#include <memory>

#include "game/units/Chariot.h"
#include "game/units/PlayerChariotData.h"

namespace Korvane {

/// The player's car. While shown it is the camera's follow target and the HP bars' player
/// anchor. Every physics step it drives from the touch stick: it faces the stick at once
/// (plus the stick's extra yaw) and its body's velocity becomes forward × curve × speed ×
/// reward factor × step × 60; with the stick released it coasts, its velocity falling toward
/// zero by 1.5 × step each step. Damage also rumbles the phone.
class PlayerChariot : public Chariot {
public:
    /// The smallest reward speed factor the car drives with.
    static constexpr float MinMoveSpeedFactor = 0.1f;

    PlayerChariotData* GetPlayerData() const { return m_Data.get(); }

    /// Hides the weapon and view ring (if any) and shows a weapon of `weaponID` instead.
    void ChangeWeapon(int weaponID);
    /// Adds `shieldValue`; the shield stays at most `MaxShield`.
    void AddShield(int shieldValue);
    /// Adds that fraction of `MaxShield`, truncated.
    void AddShield(float percent);

    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                     int HitSoundID) override;
    void FixedUpdate() override;

protected:
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;

    std::shared_ptr<PlayerChariotData> m_Data;
};

}  // namespace Korvane
