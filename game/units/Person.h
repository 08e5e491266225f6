#pragma once
// Persons: people on foot — enemy soldiers (EnemyPerson, run by PersonAI) and hostages
// (NeutralPerson) — moved over the navigation mesh by an NPCController among their children.
//
// How this works: a person goes through activation stages. At show it is 0. ActivateAI sends
// it to its activate point (1: its collider a trigger, navigation area 3 open so it can leave
// a hostage room); on arrival, or at once without a point, it becomes active (2: collider
// solid, area 3 closed); a hostage then cheers, pays its rescue reward and runs its escape
// route (3) until the route ends, where it leaves. A hostile car kills any person it touches.
// Everything runs in the per-frame entity update and in short routines on the person.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ai/FieldOfView.h"
#include "game/ai/NPCController.h"
#include "game/entity/TargetableObject.h"
#include "game/units/PersonData.h"

namespace Korvane {

class Person : public TargetableObject {
public:
    static constexpr const char* FirePoint = "Fire Point";
    static constexpr const char* HintPoint = "Hint Point";

    /// Activation stages.
    enum Stage : int { NotActivated = 0, WalkingOut = 1, Active = 2, Escaping = 3 };

    PersonData* GetPersonData() const { return m_Data.get(); }
    NPCController* Controller() const { return controller.Get(); }
    eng::Transform* ViewTarget() const { return m_Target.Get(); }
    int ActivationStage() const { return m_ActivedAI; }
    bool HintShown() const;

    ImpactData GetImpactData() const override;
    CampType Camp() const override;
    /// Ignored once dead; a car's hit takes all the HP that is left.
    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                     int HitSoundID) override;

    void ActiveFOV(bool active);
    void RenderFOV(bool active);
    /// The nearest hostile the view sees within the view radius, or none; kept as the target.
    eng::Transform* GetTarget();
    /// Takes `target`, has the view look again and then chooses (which may drop it).
    void SetTarget(eng::Transform* target);
    void ActiveHint(bool active);

    /// Starts the walk to the activate point (or activates at once without one); once only.
    virtual void ActivateAI();

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    /// Arrived (or no point to walk to): the collider is solid again and area 3 closes.
    virtual void OnActiveAI();
    /// Faces the target at once, horizontally.
    void LookAtTarget();
    void SetColliderTrigger(bool trigger);

    eng::Ref<eng::Transform> m_FirePoint;
    eng::Ref<eng::Transform> m_HintPoint;
    std::shared_ptr<PersonData> m_Data;
    eng::Ref<NPCController> controller;
    bool m_HasFOV = false;
    eng::Ref<FieldOfView> m_FOV;
    eng::Ref<eng::Transform> m_Target;
    int m_ActivedAI = NotActivated;
};

}  // namespace Korvane
