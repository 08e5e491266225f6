#include "app/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshWorld.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/AIUtility.h"
#include "game/entity/TargetableObject.h"
#include "game/entity/TargetableObjectData.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/units/PlayerChariot.h"
#include "game/units/RewardObject.h"
#include "game/units/Weapon.h"

namespace korvane_app {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kPickupSight = 14.f;    // [m] pickups nearer than this are worth the detour
constexpr float kCloseIn = 0.85f;       // of the reach: closer than this, stop closing in
constexpr float kTooClose = 0.55f;      // of the reach: closer than this, back off
constexpr float kFacingDegrees = 25.f;  // turn to face a target further off than this
constexpr float kStuckSeconds = 1.5f;
constexpr float kSwerveSeconds = 0.8f;
constexpr float kBlindSeconds = 1.5f;   // [s] in reach without the weapon seeing one: cover is in the way
constexpr float kStallSeconds = 45.f;  // [s] with no hostile falling: the fight is stuck
constexpr float kRoamSeconds = 8.f;     // [s] then roam this long
constexpr float kLowHealth = 0.35f;    // of the car's HP: below this, fight from further off
constexpr float kHurtCloseIn = 0.95f;
constexpr float kHurtTooClose = 0.8f;
constexpr float kHoldPatience = 6.f;   // [s] holding with nothing falling
constexpr float kOrbitSeconds = 2.5f;   // [s] then circle round the target this long
constexpr float kPickupPatience = 6.f;  // [s] going for pickups without one coming
constexpr float kPickupPause = 12.f;    // [s] then leave them be this long
constexpr float kBackOffSeconds = 2.f;  // [s] backing off a hostile that keeps up: it chases
constexpr float kStandSeconds = 4.f;    // [s] then turn and fight it this long

float FlatDistance(eng::Vector3 a, eng::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

const eng::Vector3* Nearest(const std::vector<eng::Vector3>& points, eng::Vector3 from, float& distance) {
    const eng::Vector3* best = nullptr;
    distance = std::numeric_limits<float>::max();
    for (const eng::Vector3& p : points) {
        const float d = FlatDistance(p, from);
        if (d < distance) {
            distance = d;
            best = &p;
        }
    }
    return best;
}

}  // namespace

bool BotPilot::Look(eng::World& world, Sight& sight) {
    (void)world;
    sight.hasCar = false;
    sight.hostiles.clear();
    sight.pickups.clear();
    auto* entities = fw::Registry::Get<fw::EntityComponent>();
    if (!entities) return false;
    const Korvane::PlayerChariot* player = nullptr;
    for (const fw::Entity* entity : entities->GetAllLoadedEntities())
        if (const auto* car = dynamic_cast<const Korvane::PlayerChariot*>(entity->Logic()); car && !car->IsDead()) {
            player = car;
            break;
        }
    if (!player) return false;
    sight.hasCar = true;
    sight.car = player->GetTransform().GetPosition();
    sight.forward = player->GetTransform().Forward();
    if (const Korvane::TargetableObjectData* data = player->GetData(); data && data->MaxHP() > 0)
        sight.health = static_cast<float>(data->HP()) / static_cast<float>(data->MaxHP());
    if (const Korvane::Weapon* weapon = player->Weapon(); weapon && weapon->GetWeaponData()) {
        sight.reach = weapon->GetWeaponData()->AttackRadius();
        sight.aiming = weapon->ViewTarget() != nullptr;
    }
    BombDodge::Look(sight.bombs);
    if (const auto* touch = fw::Registry::Get<Korvane::TouchControlComponent>())
        sight.stickTurnDegrees = touch->tmAdditionnalRotation;
    for (const fw::Entity* entity : entities->GetAllLoadedEntities()) {
        const fw::EntityLogic* logic = entity->Logic();
        if (const auto* unit = dynamic_cast<const Korvane::TargetableObject*>(logic)) {
            if (unit == player || unit->IsDead()) continue;
            if (Korvane::AIUtility::GetRelation(player->Camp(), unit->Camp()) == Korvane::RelationType::Hostile)
                sight.hostiles.push_back(unit->GetTransform().GetPosition());
        } else if (const auto* reward = dynamic_cast<const Korvane::RewardObject*>(logic); reward && !reward->Paid()) {
            sight.pickups.push_back(reward->GetTransform().GetPosition());
        }
    }
    return true;
}

eng::Vector2 BotPilot::StickTowards(const Sight& sight, eng::Vector3 direction, float throttle) const {
    // The car faces the stick's heading turned by the control's extra turn: undo that turn.
    const float yaw = std::atan2(direction.x, direction.z) - sight.stickTurnDegrees * (kPi / 180.f);
    return {std::sin(yaw) * throttle, std::cos(yaw) * throttle};
}

eng::Vector3 BotPilot::NextCorner(eng::World& world, eng::Vector3 from, eng::Vector3 to) {
    auto* nav = world.GetSystem<eng::NavMeshWorld>();
    if (!nav || !nav->EnsureMesh() || !nav->CalculatePath(from, to, -1, m_corners)) return to;
    for (const eng::Vector3& corner : m_corners)
        if (FlatDistance(corner, from) > 1.f) return corner;
    return to;
}

eng::Vector2 BotPilot::Drive(eng::World& world, const Sight& sight, float dt) {
    if (!sight.hasCar) return {};
    const eng::Vector3 at = sight.car;
    if (sight.aiming) m_blindFor = 0.f;
    if (const auto out = BombDodge::Escape(at, sight.forward, sight.bombs, BombDodge::StraightOnNavMesh(world)))
        return StickTowards(sight, *out, 1.f);

    eng::Vector3 goal;
    float throttle = 0.f;
    float pickupDistance = 0.f;
    float hostileDistance = 0.f;
    const eng::Vector3* pickup = Nearest(sight.pickups, at, pickupDistance);
    const eng::Vector3* hostile = Nearest(sight.hostiles, at, hostileDistance);
    // A locked door or a portal between the car and that hostile sends it on an errand first.
    const BotPassages::Errand errand = m_passages.Next(world, at, hostile);
    if (errand.kind == BotPassages::Errand::Kind::Fight) {
        hostile = &errand.point;
        hostileDistance = FlatDistance(errand.point, at);
    }
    bool away = false;
    // Badly hurt: fight from the edge of the gun's reach, where fewer of theirs reach back.
    const bool hurt = sight.health < kLowHealth;
    const float closeIn = hurt ? kHurtCloseIn : kCloseIn;
    const float tooClose = hurt ? kHurtTooClose : kTooClose;
    m_standFor = std::max(0.f, m_standFor - dt);
    if (!hostile || hostileDistance >= sight.reach * tooClose) m_backingFor = 0.f;
    // Nothing has fallen for a long while (a target it cannot reach or see): roam the yard for a
    // while, to the far side of the origin, so the fight moves somewhere new.
    if (sight.hostiles.size() != m_progressHostiles) {
        m_progressHostiles = sight.hostiles.size();
        m_sinceProgress = 0.f;
    }
    m_sinceProgress += dt;
    if (hostile && m_sinceProgress > kStallSeconds) {
        if (m_roamFor <= 0.f) {
            m_roamGoal = {-at.x, 0.f, -at.z};
            m_roamFor = kRoamSeconds;
        }
        m_roamFor -= dt;
        if (m_roamFor <= 0.f) m_sinceProgress = kStallSeconds * 0.5f;  // look again before the next roam
        const eng::Vector3 corner = NextCorner(world, at, m_roamGoal);
        return StickTowards(sight, {corner.x - at.x, 0.f, corner.z - at.z}, 1.f);
    }
    // A pickup that does not come however long the car waits by it (one still falling, one the
    // car cannot take) is given up for a while, so the car never parks beside it.
    if (sight.pickups.size() < m_lastPickupCount) m_chasingPickupFor = 0.f;
    m_lastPickupCount = sight.pickups.size();
    m_ignorePickupsFor = std::max(0.f, m_ignorePickupsFor - dt);
    const bool wantPickup = pickup && pickupDistance < kPickupSight && m_ignorePickupsFor <= 0.f &&
                            (!hostile || hostileDistance > sight.reach * kTooClose);
    m_chasingPickupFor = wantPickup ? m_chasingPickupFor + dt : 0.f;
    if (m_chasingPickupFor > kPickupPatience) {
        m_ignorePickupsFor = kPickupPause;
        m_chasingPickupFor = 0.f;
    }
    eng::Vector3 errandPoint;
    const BotErrands::Want want =
        m_errands.Next(world, at, hostile ? hostileDistance : std::numeric_limits<float>::max(), dt, errandPoint);
    if (want == BotErrands::Want::Hold) {
        m_stillFor = 0.f;
        return {};
    }
    if (errand.kind == BotPassages::Errand::Kind::Go) {
        goal = errand.point;
        throttle = 1.f;
    } else if (want == BotErrands::Want::Go) {
        goal = errandPoint;
        throttle = FlatDistance(at, goal) < 4.f ? 0.5f : 1.f;
    } else if (wantPickup && m_ignorePickupsFor <= 0.f) {
        goal = *pickup;
        throttle = 1.f;
    } else if (hostile && (hostileDistance > sight.reach * closeIn ||
                           (m_blindFor > kBlindSeconds && hostileDistance > sight.reach * kTooClose * 1.5f))) {
        // Out of reach, or in reach but hidden behind cover for a while: close in around it.
        goal = *hostile;
        throttle = 1.f;
    } else if (hostile && hostileDistance < sight.reach * tooClose && m_standFor <= 0.f) {
        // Backing off points the gun away: a chaser that keeps up is turned on instead.
        if ((m_backingFor += dt) > kBackOffSeconds) {
            m_backingFor = 0.f;
            m_standFor = kStandSeconds;
        }
        goal = at + (at - *hostile);
        throttle = 1.f;
        away = true;
    } else if (hostile && (m_blindFor > kBlindSeconds || m_orbitFor > 0.f)) {
        // Close by and no shot, or shots that do not tell: circle round it for a while.
        const eng::Vector3 to = *hostile - at;
        m_orbitFor = std::max(0.f, m_orbitFor - dt);
        m_blindFor = sight.aiming ? 0.f : m_blindFor + dt;
        m_stillFor = 0.f;
        return StickTowards(sight, {to.z * m_swerveSign, 0.f, -to.x * m_swerveSign}, 1.f);
    } else if (hostile) {
        // In reach: hold, turning to face it when it is well off the nose. Holding long with no
        // hostile falling means the shots hit cover: go round.
        m_blindFor = sight.aiming ? 0.f : m_blindFor + dt;
        if (sight.hostiles.size() != m_lastHostileCount) m_holdFor = 0.f;
        m_lastHostileCount = sight.hostiles.size();
        if ((m_holdFor += dt) > kHoldPatience) {
            m_holdFor = 0.f;
            m_orbitFor = kOrbitSeconds;
            m_swerveSign = -m_swerveSign;
        }
        const eng::Vector3 to = *hostile - at;
        const float off = std::abs(std::atan2(sight.forward.x * to.z - sight.forward.z * to.x,
                                              sight.forward.x * to.x + sight.forward.z * to.z)) * (180.f / kPi);
        m_stillFor = 0.f;
        return off > kFacingDegrees ? StickTowards(sight, to, 0.15f) : eng::Vector2{};
    } else {
        m_stillFor = 0.f;
        return {};
    }

    const eng::Vector3 corner = away ? goal : NextCorner(world, at, goal);
    eng::Vector3 direction = corner - at;
    direction.y = 0.f;

    // Stuck against something: swerve to one side for a moment, alternating sides.
    if (FlatDistance(at, m_lastPosition) < 0.02f * std::max(dt * 60.f, 1.f)) m_stillFor += dt;
    else m_stillFor = 0.f;
    m_lastPosition = at;
    if (m_swerveFor <= 0.f && m_stillFor > kStuckSeconds) {
        m_swerveFor = kSwerveSeconds;
        m_swerveSign = -m_swerveSign;
        m_stillFor = 0.f;
    }
    if (m_swerveFor > 0.f) {
        m_swerveFor -= dt;
        direction = {direction.z * m_swerveSign, 0.f, -direction.x * m_swerveSign};
    }
    return StickTowards(sight, direction, throttle);
}

}  // namespace korvane_app
