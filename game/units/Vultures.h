#pragma once
// Vultures: enemy units built like enemy cars (see EnemyChariot.h) on a record of their own.
//
// How this works: a vulture is shown with a `VulturesData`; its car base gets the record's car
// record (same row, same entity id), so hit effects, grounding, the weapon and the death
// explosion work as for a car. With an `NPCController` on its template it gets a `ChariotAI`
// (patrolling its route or wandering, chasing when its row asks), which the normal game starts
// once play has begun. Nothing in a stage's spawns makes vultures: `Show` places one (tests,
// fixtures, a scene marker).

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ai/NPCController.h"
#include "game/units/Chariot.h"
#include "game/units/ChariotAI.h"
#include "game/units/VulturesData.h"

namespace Korvane {

class Vultures : public Chariot {
public:
    /// Shows a vulture: group "Chariot", the enemy cars' priority.
    static void Show(std::shared_ptr<VulturesData> data);

    VulturesData* GetVulturesData() const { return m_Data.get(); }
    NPCController* controller() const { return m_Controller.Get(); }
    ChariotAI* AI() const { return m_AI.get(); }

    void ActivateAI();
    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                     int HitSoundID) override;

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnAttached(fw::EntityLogic* child, eng::Transform* parentTransform,
                    const fw::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDead(Entity* attacker) override;
    void OnRecycle() override;

    std::shared_ptr<VulturesData> m_Data;

private:
    eng::Routine Dying();

    eng::Ref<NPCController> m_Controller;
    std::unique_ptr<ChariotAI> m_AI;
};

}  // namespace Korvane
