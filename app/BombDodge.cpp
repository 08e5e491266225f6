/*
 * Lists the delayed bombs that can hurt the player's side, and picks a way out when the car stands
 * inside one or more blasts. Look refills the bomb list that Escape takes, and StraightOnNavMesh
 * builds the drive test that Escape can be given. Nothing is kept between calls, so a stale bomb
 * list gives a stale heading.
 */
#include "app/BombDodge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshWorld.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/AIUtility.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"

namespace korvane_app {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

void BombDodge::Look(std::vector<Bomb>& bombs) {
    // Emptied before the registry is asked, so a missing entity component leaves no bombs instead
    // of the last ones.
    bombs.clear();
    auto* entities = fw::Registry::Get<fw::EntityComponent>();
    if (!entities) return;
    for (const fw::Entity* entity : entities->GetAllLoadedEntities()) {
        // The cast gives null for logic that is not a bullet, and the null data then skips the
        // entity below.
        const auto* bullet = dynamic_cast<const Korvane::Bullet*>(entity->Logic());
        const Korvane::BulletData* data = bullet ? bullet->GetBulletData() : nullptr;
        if (!data || data->LaunchType() != Korvane::BulletData::DelayBoom || data->SplashRadius() <= 0.f) continue;
        if (Korvane::AIUtility::GetRelation(Korvane::CampType::Player, data->OwnerCamp()) !=
            Korvane::RelationType::Hostile)
            continue;
        bombs.push_back({bullet->GetTransform().GetPosition(), data->SplashRadius()});
    }
}

BombDodge::Reachable BombDodge::StraightOnNavMesh(eng::World& world) {
    auto* nav = world.GetSystem<eng::NavMeshWorld>();
    if (!nav || !nav->EnsureMesh()) return {};
    // Copies of the returned function share one corner buffer, which saves an allocation per query
    // but rules out calls at the same time. The function holds a bare pointer to the navigation
    // system and must not outlive it.
    return [nav, corners = std::make_shared<std::vector<eng::Vector3>>()](eng::Vector3 from, eng::Vector3 to) {
        if (!nav->CalculatePath(from, to, -1, *corners) || corners->empty()) return false;
        const eng::Vector3 end = corners->back();
        if (std::hypot(end.x - to.x, end.z - to.z) > 0.5f) return false;  // it stops short: walled off
        float length = 0.f;
        eng::Vector3 at = from;
        for (const eng::Vector3& c : *corners) {
            length += std::hypot(c.x - at.x, c.z - at.z);
            at = c;
        }
        // For a 4 m line the path may be up to 1.2 * 4 + 0.5 = 5.3 m long; a longer one is a
        // detour round something.
        return length <= 1.2f * std::hypot(to.x - from.x, to.z - from.z) + 0.5f;
    };
}

std::optional<eng::Vector3> BombDodge::Escape(eng::Vector3 car, eng::Vector3 forward, const std::vector<Bomb>& bombs,
                                              const Reachable& reachable) {
    // Clearance of a point: how far it lies outside the nearest blast edge (negative inside).
    const auto clearance = [&](float x, float z) {
        float least = std::numeric_limits<float>::max();
        for (const Bomb& bomb : bombs)
            least = std::min(least, std::hypot(x - bomb.at.x, z - bomb.at.z) - (bomb.radius + Margin));
        return least;
    };
    // With a 3 m blast the limit is 3 + 2.5 = 5.5 m: a car 5 m from the bomb has clearance -0.5
    // and must leave, one at 5.5 m has 0 and stays.
    if (bombs.empty() || clearance(car.x, car.z) >= 0.f) return std::nullopt;

    struct Heading {
        eng::Vector3 way;
        float clearance;
        float align;  // with the car's heading
    };
    std::vector<Heading> open, all;
    for (int i = 0; i < Headings; ++i) {
        // Heading 0 points along +z and the turn goes towards +x: heading 4 of 16 is a quarter
        // turn, giving (1, 0, 0).
        const float yaw = 2.f * kPi * static_cast<float>(i) / static_cast<float>(Headings);
        const eng::Vector3 way{std::sin(yaw), 0.f, std::cos(yaw)};
        const eng::Vector3 to{car.x + way.x * Step, car.y, car.z + way.z * Step};
        const Heading h{way, clearance(to.x, to.z), way.x * forward.x + way.z * forward.z};
        all.push_back(h);
        if (!reachable || reachable(car, to)) open.push_back(h);
    }
    // Hemmed in on every side: judge every heading as open.
    const std::vector<Heading>& choice = open.empty() ? all : open;
    // Starts at the lowest float because every clearance may be negative; starting from 0 could
    // let no heading pass the test below and leave `best` null.
    float most = -std::numeric_limits<float>::max();
    for (const Heading& h : choice) most = std::max(most, h.clearance);
    constexpr float kTie = 0.1f;  // [m] clearances this close are as good as each other
    const Heading* best = nullptr;
    // With clearances 1.00, 0.95 and 0.80 only the first two compete, and the better aligned one
    // wins even if it is the 0.95.
    for (const Heading& h : choice)
        if (h.clearance >= most - kTie && (!best || h.align > best->align)) best = &h;
    return best->way;
}

}  // namespace korvane_app
