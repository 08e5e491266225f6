#include "app/BombDodge.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/AIUtility.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"

namespace korvane_app {

void BombDodge::Look(std::vector<Bomb>& bombs) {
    bombs.clear();
    auto* entities = fw::Registry::Get<fw::EntityComponent>();
    if (!entities) return;
    for (const fw::Entity* entity : entities->GetAllLoadedEntities()) {
        const auto* bullet = dynamic_cast<const Korvane::Bullet*>(entity->Logic());
        const Korvane::BulletData* data = bullet ? bullet->GetBulletData() : nullptr;
        if (!data || data->LaunchType() != Korvane::BulletData::DelayBoom || data->SplashRadius() <= 0.f) continue;
        if (Korvane::AIUtility::GetRelation(Korvane::CampType::Player, data->OwnerCamp()) !=
            Korvane::RelationType::Hostile)
            continue;
        bombs.push_back({bullet->GetTransform().GetPosition(), data->SplashRadius()});
    }
}

std::optional<eng::Vector3> BombDodge::Escape(eng::Vector3 car, eng::Vector3 forward, const std::vector<Bomb>& bombs) {
    eng::Vector3 away{0.f, 0.f, 0.f};
    bool inside = false;
    for (const Bomb& bomb : bombs) {
        const float dx = car.x - bomb.at.x, dz = car.z - bomb.at.z;
        const float distance = std::hypot(dx, dz);
        const float reach = bomb.radius + Margin;
        if (distance >= reach) continue;
        inside = true;
        const float depth = (reach - distance) / reach;
        if (distance > 1e-3f) {
            away.x += dx / distance * depth;
            away.z += dz / distance * depth;
        } else {
            // Right on top of it: keep going the way the car faces.
            away.x += forward.x * depth;
            away.z += forward.z * depth;
        }
    }
    if (!inside) return std::nullopt;
    const float length = std::hypot(away.x, away.z);
    // Bombs on every side cancel out: drive on the way the car faces.
    if (length < 1e-3f) return eng::Vector3{forward.x, 0.f, forward.z};
    return eng::Vector3{away.x / length, 0.f, away.z / length};
}

}  // namespace korvane_app
