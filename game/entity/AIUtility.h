#pragma once
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/entity/CampType.h"
#include "game/entity/DamageType.h"
#include "game/entity/RelationType.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace Korvane {

class Entity;
class TargetableObject;

/// Who is hostile to whom, the nearest hostile target, and damage routed to hostile targets
/// only. The relation table is fixed and symmetric; a pair with `Unknown` has no relation (a
/// warning) and callers treat anything but `Hostile` as a reason not to attack.
class AIUtility {
public:
    /// An ordered camp pair, first <= second.
    struct CampPair {
        CampType m_First;
        CampType m_Second;
    };

    static RelationType GetRelation(CampType first, CampType second);
    /// The camps (ascending) standing in `relation` to `camp`; cached, so a second call
    /// returns the same array.
    static const std::vector<CampType>& GetCamps(CampType camp, RelationType relation);
    /// Straight-line distance between the two entities' world positions.
    static float GetDistance(const Entity& fromEntity, const Entity& toEntity);
    /// attack² / (attack + defense), truncated; 0 for attack <= 0, a negative defense counts
    /// as 0. Saturates instead of overflowing.
    static int CalcDamageHP(int attack, int defense);
    /// Damages the targetable object on `other`'s object, if there is one and its camp is
    /// hostile to the attacker's. Friendly fire and damage to neutrals are impossible here.
    static void ApplyDamage(TargetableObject* entity, eng::Collider& other, float damage,
                            DamageType damageType, int HitEffectID, int HitSoundID);
    /// The nearest live, shown, hostile targetable object among `visibleTargets`, strictly
    /// closer than `maxDistancee`; ties keep the earlier entry. Null when there is none.
    static eng::Transform* GetTarget(const TargetableObject& entity,
                                     std::span<const eng::Ref<eng::Transform>> visibleTargets,
                                     float maxDistancee);
    /// Where to aim at a target: the middle of its collider's bounds, else its position. A
    /// unit's pivot sits on the ground, and a shot aimed there dives into the ground short of it.
    static eng::Vector3 AimPoint(const eng::Transform& target);
};

}  // namespace Korvane
