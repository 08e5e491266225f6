/*
 * Fills two callbacks in the current world's HazardHooks, so that code using them can drop a bomb
 * or ask whether an enemy commands without knowing the bullet and enemy classes. Neither lambda
 * captures anything, so no object has to outlive them.
 */
#include "game/modes/HazardUnitHooks.h"

#include <memory>

#include "game/entity/EntityExtension.h"
#include "game/level/HazardHooks.h"
#include "game/units/Bullet.h"
#include "game/units/BulletData.h"
#include "game/units/EnemyChariot.h"
#include "game/units/EnemyPerson.h"

namespace Korvane {

namespace {
constexpr int kCommanderPersonType = 3;
constexpr int kCommanderCarType = 10005;
}  // namespace

void InstallHazardHooks() {
    HazardHooks& hooks = HazardHooks::Current();
    hooks.showBomb = [](int bulletId, eng::Vector3 position) {
        auto bomb = std::make_shared<BulletData>(EntityExtension::GenerateSerialId(), bulletId, -1, CampType::Enemy);
        bomb->SetPosition(position);
        EntityExtension::ShowBullet(bomb);
    };
    hooks.canCommand = [](const TargetableObject& enemy) {
        // Soldiers are judged by person type and cars by type id. A unit without data, or of
        // another class, does not command.
        if (const auto* soldier = dynamic_cast<const EnemyPerson*>(&enemy)) {
            const PersonData* data = soldier->GetPersonData();
            return data && data->PersonType() == kCommanderPersonType;
        }
        if (const auto* car = dynamic_cast<const EnemyChariot*>(&enemy)) {
            const EnemyChariotData* data = car->GetEnemyData();
            return data && data->TypeId() == kCommanderCarType;
        }
        return false;
    };
}

}  // namespace Korvane
