#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/units/Person.h"

namespace eng {
class Reflector;
}

namespace Korvane {

class NPCAdaptor;
class PersonAI;

/// An enemy soldier (see Person.h). It never scans on its own: it gets a view target only when
/// a bullet of a living shooter hits it. Every hit marks a point to investigate, four body
/// radii towards the attacker (the "?" hint shows while one is set), and shouts to the other
/// soldiers within `noticeRadius`: alive, they take the attacker as their sound target; dead,
/// they come to look at the body. With a target in range it fires through its attack
/// animation, whose strike ("FightHit") sends the bullet. It dies into its capsule body:
/// pushed over by a bullet's hit force, or sinking where it stood.
class EnemyPerson final : public Person {
public:
    EnemyPerson();
    ~EnemyPerson() override;
    static void Reflect(eng::Reflector& r);

    eng::Ref<eng::Transform> SoundTarget;
    bool canShout = true;
    bool canListen = true;
    float noticeRadius = 10.f;  ///< [Units: m]

    const std::optional<eng::Vector3>& ExplorePoint() const { return explorePoint; }
    void SetExplorePoint(std::optional<eng::Vector3> point);
    NPCAdaptor* Adaptor() const;
    PersonAI* AI() const { return m_AI.get(); }

    /// The attack animation struck: a bullet at the fire point, the muzzle flash, the shot.
    void TryAttack();
    void ApplyDamage(Entity* attacker, float damageHP, DamageType damageType, int HitEffectID,
                     int HitSoundID) override;
    /// Marks the point to investigate and asks the running game to alert the others.
    void ShoutToOthers(Entity* attacker);
    /// A comrade `person` was hit by `attacker`.
    void ListenToOthers(TargetableObject& person, Entity* attacker);

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnRecycle() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDead(Entity* attacker) override;
    /// Also: listening and shouting start, the AI runs and the soldier is an enemy from now on.
    void OnActiveAI() override;

private:
    eng::Routine Dying();
    eng::Animator* PersonAnimator() const;

    eng::Ref<NPCAdaptor> m_npc;
    std::unique_ptr<PersonAI> m_AI;
    std::optional<eng::Vector3> explorePoint;
};

}  // namespace Korvane
