#pragma once
// Cars an NPC drives: enemy cars and vultures.
//
// How this works: the unit is a `Chariot` whose template carries an `NPCController` (with its
// navigation agent) on the car's own object. At show the body's rotation is frozen and the
// controller switched on; the game starts the unit's `ChariotAI` once play has begun
// (`ActivateAI`). The AI decides where the car drives; the weapon aims and fires by itself, and
// while both hold a target the body turns 1 degree a frame towards the weapon's aim. A unit hit
// while its weapon holds no target turns the weapon on the shooter.
// Death: the controller and the AI stop, the view cone goes out, a bullet with a hit force
// pushes the wreck, and once the wreck has settled (0.1 s, then horizontal speed below 1; 3 s at
// most) the unit explodes as any car does and drops a random reward. A template without a
// controller gives a unit without AI: it stays where it was shown and only its weapon acts.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/ai/NPCController.h"
#include "game/units/Chariot.h"
#include "game/units/ChariotAI.h"

namespace Korvane {

class NPCChariot : public Chariot {
public:
    /// Degrees the body turns per frame towards the weapon's aim.
    static constexpr float AlignStep = 1.f;

    NPCController* controller() const { return m_Controller.Get(); }
    ChariotAI* AI() const { return m_AI.get(); }

    /// Starts the AI (once; again after a death and a new show).
    void ActivateAI();

    /// The car's damage, then a weapon without a target turns on the shooter (a bullet's owner
    /// or a ramming car).
    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                     int HitSoundID) override;

    /// One frame of turning `car` towards `weapon`'s forward axis.
    static void AlignBody(eng::Transform& car, const eng::Transform& weapon);
    /// The weapon turn of a hit while it holds no target.
    static void TurnWeaponOnAttacker(Korvane::Weapon* weapon, Entity* attacker);
    /// The push of a killing blow: a bullet's forward axis × its hit force, or zero.
    static eng::Vector3 DeathPush(Entity* attacker);

protected:
    /// Whether the show found the unit's own record; without one the AI never starts.
    virtual bool HasRecord() const = 0;
    /// The rest of a show that found its record: the body upright, the controller on.
    void StartDriving();

    void OnInit(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDead(Entity* attacker) override;

private:
    eng::Routine Dying();

    eng::Ref<NPCController> m_Controller;
    std::unique_ptr<ChariotAI> m_AI;
};

}  // namespace Korvane
