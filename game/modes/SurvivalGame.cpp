/*
 * Adds a fixed set of enemies after the base mode's player activation, building for each a data
 * object with a fresh serial id, a name and a pose, and moving it into the call that shows the
 * unit.
 */
#include "game/modes/SurvivalGame.h"

#include <memory>

#include "game/entity/EntityExtension.h"
#include "game/units/EnemyChariot.h"
#include "game/units/EnemyChariotData.h"
#include "game/units/EnemyPerson.h"
#include "game/units/PersonData.h"

namespace Korvane {

namespace {
constexpr int kSoldierType = 60000;
constexpr int kSoldierCount = 10;
constexpr int kCarType = 10002;
}  // namespace

void SurvivalGame::OnPlayerActivate() {
    NormalGame::OnPlayerActivate();
    for (int i = 0; i < kSoldierCount; ++i) {
        auto soldier = std::make_shared<EnemyPersonData>(EntityExtension::GenerateSerialId(), kSoldierType);
        soldier->SetName("Enemy Person");
        // x grows by 3.33 per soldier while z cycles through 0, 10 and 20: soldier 4 stands at
        // (13.33, 1, 10).
        soldier->SetPosition({static_cast<float>(i) / 3.f * 10.f, 1.f, static_cast<float>(i % 3) * 10.f});
        soldier->SetRotation(eng::Quaternion::Identity());
        EntityExtension::ShowEnemyPerson<EnemyPerson>(std::move(soldier));
    }
    auto car = std::make_shared<EnemyChariotData>(EntityExtension::GenerateSerialId(), kCarType);
    car->SetName("Enemy Chariot");
    car->SetPosition({10.f, 1.f, 30.f});
    car->SetRotation(eng::Quaternion::Identity());
    EntityExtension::ShowEnemyChariot<EnemyChariot>(std::move(car));
}

}  // namespace Korvane
