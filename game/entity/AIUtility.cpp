/*
 * Decides how two camps stand to each other and builds targeting and damage on that answer.
 * GetRelation reads a fixed table; GetCamps caches lists made from it, and ApplyDamage and
 * GetTarget go on only when it answers Hostile. Apart from the camp cache there is no shared
 * state. CalcDamageHP, GetDistance and AimPoint are standalone helpers that the damage and
 * targeting methods here do not call.
 */
#include "game/entity/AIUtility.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "framework/log/Log.h"
#include "game/entity/Entity.h"
#include "game/entity/TargetableObject.h"

namespace Korvane {

namespace {

// Both counts size the cache and bound the checks in GetCamps; the camp count also sizes the
// table. A new camp needs this count, a row and column, and an entry in AllCampTypes.
constexpr int kCampCount = 7;
constexpr int kRelationCount = 4;

constexpr RelationType F = RelationType::Friendly;
constexpr RelationType N = RelationType::Neutral;
constexpr RelationType H = RelationType::Hostile;
constexpr RelationType U = RelationType::Unknown;

// Indexed by camp value; only entries with first <= second are read. `Unknown` pairs with none.
constexpr std::array<std::array<RelationType, kCampCount>, kCampCount> kRelations = {{
    //          Unknown Player Enemy Neutral Player2 Enemy2 Neutral2
    /*Unknown*/ {U, U, U, U, U, U, U},
    /*Player*/ {U, F, H, N, H, H, N},
    /*Enemy*/ {U, H, F, N, H, H, N},
    /*Neutral*/ {U, N, N, N, N, N, H},
    /*Player2*/ {U, H, H, N, F, H, N},
    /*Enemy2*/ {U, H, H, N, H, F, N},
    /*Neutral2*/ {U, N, N, H, N, N, N},
}};

// Guards the table index: Unknown (0) and values past the last camp are refused.
bool IsPairCamp(CampType camp) {
    const int v = static_cast<int>(camp);
    return v >= 1 && v < kCampCount;
}

// The camp cache: per (camp, relation), filled on demand. Pure derived data, so one per process.
std::array<std::optional<std::vector<CampType>>, kCampCount * kRelationCount>& CampCache() {
    static std::array<std::optional<std::vector<CampType>>, kCampCount * kRelationCount> cache;
    return cache;
}

}  // namespace

RelationType AIUtility::GetRelation(CampType first, CampType second) {
    CampPair pair{first, second};
    // Puts the pair in ascending order, so both call orders read the same cell: (Enemy, Player) is
    // 2, 1 and becomes row 1, column 2, Hostile. The warning below prints the swapped order too.
    if (static_cast<int>(pair.m_Second) < static_cast<int>(pair.m_First))
        std::swap(pair.m_First, pair.m_Second);
    if (IsPairCamp(pair.m_First) && IsPairCamp(pair.m_Second))
        return kRelations[static_cast<int>(pair.m_First)][static_cast<int>(pair.m_Second)];
    fw::Log::Warning("Unknown relation between '{0}' and '{1}'.", CampTypeName(pair.m_First),
                     CampTypeName(pair.m_Second));
    return RelationType::Unknown;
}

const std::vector<CampType>& AIUtility::GetCamps(CampType camp, RelationType relation) {
    static const std::vector<CampType> kNone;
    const int c = static_cast<int>(camp);
    const int r = static_cast<int>(relation);
    if (c < 0 || c >= kCampCount || r < 0 || r >= kRelationCount) {
        fw::Log::Warning("Unknown camp '{0}' or relation '{1}'.", c, r);
        return kNone;
    }
    // One slot per combination: camp 2 with relation 1 is slot 2 * 4 + 1 = 9, and the highest is 6
    // * 4 + 3 = 27. An empty optional means not computed yet, which differs from a computed empty
    // list.
    std::optional<std::vector<CampType>>& slot =
        CampCache()[static_cast<std::size_t>(c * kRelationCount + r)];
    if (!slot) {
        std::vector<CampType> camps;
        // Player with Hostile gives Enemy, Player2, Enemy2. The walk includes Unknown, so filling
        // a slot also passes through GetRelation's warning; later calls do not.
        for (CampType v : AllCampTypes)
            if (GetRelation(camp, v) == relation) camps.push_back(v);
        slot = std::move(camps);
    }
    // The reference stays good because a filled slot is never reset.
    return *slot;
}

float AIUtility::GetDistance(const Entity& fromEntity, const Entity& toEntity) {
    return eng::Vector3::Distance(fromEntity.GetTransform().GetPosition(),
                                  toEntity.GetTransform().GetPosition());
}

int AIUtility::CalcDamageHP(int attack, int defense) {
    if (attack <= 0) return 0;
    if (defense < 0) defense = 0;
    const int64_t a = attack;
    // The square is taken in 64 bits, where that of the largest int still fits. The divisor is at
    // least attack, hence never zero, and the result never exceeds attack: 100 against 50 gives
    // 10000 / 150 = 66, and 1 against 1 gives 0.
    const int64_t result = a * a / (a + defense);
    return result > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(result);
}

void AIUtility::ApplyDamage(TargetableObject* entity, eng::Collider& other, float damage,
                            DamageType damageType, int HitEffectID, int HitSoundID) {
    // Camps come from the records: an attacker or target shown without one takes no part.
    if (!entity || !entity->GetData()) return;
    // A collider whose object has no Entity gives null, which dynamic_cast passes on, so one test
    // covers that and other entity kinds.
    auto* target = dynamic_cast<TargetableObject*>(other.GetGameObject().GetComponent<Entity>());
    if (!target || !target->GetData()) return;
    if (GetRelation(entity->Camp(), target->Camp()) != RelationType::Hostile) return;
    target->ApplyDamage(entity, damage, damageType, HitEffectID, HitSoundID);
}

eng::Transform* AIUtility::GetTarget(const TargetableObject& entity,
                                     std::span<const eng::Ref<eng::Transform>> visibleTargets,
                                     float maxDistancee) {
    if (!entity.GetData()) return nullptr;
    eng::Transform* candidate = nullptr;
    float bound = maxDistancee;
    const eng::Vector3 from = entity.GetTransform().GetPosition();
    for (const eng::Ref<eng::Transform>& ref : visibleTargets) {
        eng::Transform* t = ref.Get();
        if (!t) continue;
        // Only a nearer one can win: its entity is looked up (the costly part) only then.
        const float distance = eng::Vector3::Distance(from, t->GetPosition());
        // Written as a negation so that a NaN distance is skipped as well. With a limit of 10 and
        // hostile targets at 12, 6, 6 and 4, the first 6 is taken, the second is not below it, and
        // 4 wins.
        if (!(distance < bound)) continue;
        auto* target = dynamic_cast<TargetableObject*>(t->GetGameObject().GetComponent<Entity>());
        // A hidden target is gone from the stage, even when its record still has HP.
        if (!target || !target->Available() || target->IsDead()) continue;
        if (GetRelation(entity.Camp(), target->Camp()) != RelationType::Hostile) continue;
        candidate = t;
        // Tightened only after all checks pass, so a near friend or dead unit does not shut out a
        // hostile one farther away.
        bound = distance;
    }
    return candidate;
}

eng::Vector3 AIUtility::AimPoint(const eng::Transform& target) {
    if (const auto* collider = target.GetGameObject().GetComponent<eng::Collider>(); collider && collider->IsLive())
        return collider->GetBounds().center;
    return target.GetPosition();
}

}  // namespace Korvane
