/*
 * Runs a small fight in two phases, with m_shown as the one-way switch between them. Start
 * publishes the component in a per-world slot and requests the tables; Update then polls until the
 * needed ones have rows, shows everything once, and from the next frame on scans the enemies for
 * deaths. Enemies are held by entity id and looked up again on each scan, because a show takes
 * time to load and a unit can vanish between frames.
 */
#include "game/flow/CombatRange.h"

#include <memory>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/TargetableObject.h"
#include "game/flow/FixtureTables.h"
#include "game/flow/ScriptedDrive.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/units/EnemyChariot.h"
#include "game/units/EnemyChariotData.h"
#include "game/units/Key.h"
#include "game/units/KeyData.h"
#include "game/units/PlayerChariot.h"
#include "game/units/PlayerChariotData.h"

namespace Korvane {

namespace {

// The range of each world, so a run's report finds it without a scene search.
struct CombatRangeSlot {
    // Borrowed pointer: null until a range starts, and null again once that range is destroyed.
    CombatRange* range = nullptr;
};

// The tables the cars, weapons, bullets and pickups read before anything can be shown.
constexpr std::string_view kNeededTables[] = {"Entity", "Chariot", "Weapon", "Bullet", "ThreeToOne"};

}  // namespace

void CombatRange::Reflect(eng::Reflector& r) {
    r.Field("playerCarTypeId", &CombatRange::playerCarTypeId)
        .Field("playerSpot", &CombatRange::playerSpot)
        .Field("playerYaw", &CombatRange::playerYaw)
        .Field("enemyTypeId", &CombatRange::enemyTypeId)
        .Field("enemySpots", &CombatRange::enemySpots)
        .Field("enemyYaws", &CombatRange::enemyYaws)
        .Field("coinRewardId", &CombatRange::coinRewardId)
        .Field("dropRewardId", &CombatRange::dropRewardId)
        .Field("coinSpots", &CombatRange::coinSpots)
        .Field("keyTypeId", &CombatRange::keyTypeId)
        .Field("keySpot", &CombatRange::keySpot);
}

CombatRange* CombatRange::Find() {
    const eng::World* world = eng::World::Current();
    // Only looks, never makes the slot, so the answer is also null before a range has started in
    // this world.
    const CombatRangeSlot* slot = world ? world->FindContext<CombatRangeSlot>() : nullptr;
    return slot ? slot->range : nullptr;
}

float CombatRange::Money() const {
    const auto* money = fw::Registry::Get<PlayerMoneyComponent>();
    return money ? money->PlayerMoney() : 0.f;
}

void CombatRange::Start() {
    eng::World::Current()->Context<CombatRangeSlot>().range = this;
    if (!FixtureTables::Load(GetGameObject(), "combat range")) return;
}

void CombatRange::OnDestroy() {
    // Cleared only while it still names this range, so destroying an older one leaves a newer
    // range's entry in place.
    if (eng::World* world = eng::World::Current())
        if (auto* slot = world->FindContext<CombatRangeSlot>(); slot && slot->range == this) slot->range = nullptr;
}

bool CombatRange::TablesLoaded() const { return FixtureTables::Loaded(kNeededTables); }

void CombatRange::Update() {
    if (!m_shown) {
        if (TablesLoaded()) ShowAll();
        return;
    }
    CountTheDead();
}

void CombatRange::ShowAll() {
    // Set at once, so later Updates go on to CountTheDead and nothing is shown twice.
    m_shown = true;
    if (auto* items = fw::Registry::Get<ItemComponent>()) items->Init();

    auto player = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), playerCarTypeId);
    player->SetName("Player Chariot");
    player->SetPosition(playerSpot);
    player->SetRotation(eng::Quaternion::Euler(0.f, playerYaw, 0.f));
    // Taken from the data, so PlayerId answers while the car itself may still be loading.
    m_playerId = player->Id();
    EntityExtension::ShowPlayerChariot<PlayerChariot>(player);

    for (std::size_t i = 0; i < enemySpots.size(); ++i) {
        auto enemy = std::make_shared<EnemyChariotData>(EntityExtension::GenerateSerialId(), enemyTypeId);
        enemy->SetPosition(enemySpots[i]);
        // With three spots and yaws {90, 180}, the third enemy (i = 2) has no yaw of its own and
        // faces 0.
        enemy->SetRotation(eng::Quaternion::Euler(0.f, i < enemyYaws.size() ? enemyYaws[i] : 0.f, 0.f));
        // The spot serves as the first known place, so an enemy that disappears before it was ever
        // seen alive still drops its coin somewhere sensible.
        m_enemies.push_back({enemy->Id(), enemySpots[i], true});
        EntityExtension::ShowEnemyChariot<EnemyChariot>(enemy);
    }

    if (auto* items = fw::Registry::Get<ItemComponent>())
        for (const eng::Vector3& spot : coinSpots) items->TryGetReward(coinRewardId, spot, eng::Quaternion::Identity());
    // A type id of 0 leaves the key out of the fight.
    if (keyTypeId != 0) {
        auto key = std::make_shared<KeyData>(EntityExtension::GenerateSerialId(), keyTypeId);
        key->SetPosition(keySpot);
        EntityExtension::ShowKey<Key>(key);
    }
    if (auto* touch = fw::Registry::Get<TouchControlComponent>()) touch->ActiveMoveJoystick(true);
    // The fight view: the follow offset, without the launch flight.
    if (auto* camera = fw::Registry::Get<CameraController>()) camera->SetViewStep(false);
}

// Sorts each enemy still marked alive into one of three cases: a living unit refreshes its place,
// a missing one that is loading waits for a later frame, and one that is dead or gone is counted.
// Without an EntityComponent nothing can be reported as loading, so a missing enemy counts as a
// kill.
void CombatRange::CountTheDead() {
    for (Enemy& enemy : m_enemies) {
        if (!enemy.alive) continue;
        const auto* unit = dynamic_cast<const TargetableObject*>(EntityExtension::GetGameEntity(enemy.id));
        // Not shown yet: its show is still loading.
        if (unit && !unit->IsDead()) {
            // Refreshed while the unit lives, because one that is already gone has no transform
            // left to say where the drop belongs.
            enemy.at = unit->GetTransform().GetPosition();
            continue;
        }
        if (!unit && fw::Registry::Get<fw::EntityComponent>() &&
            fw::Registry::Get<fw::EntityComponent>()->IsLoadingEntity(enemy.id))
            continue;
        // The next frame skips this enemy, which keeps it to one kill and one drop.
        enemy.alive = false;
        ++m_kills;
        if (auto* items = fw::Registry::Get<ItemComponent>())
            items->TryGetReward(dropRewardId, enemy.at, eng::Quaternion::Identity());
    }
}

void RegisterCombatRangeComponents(eng::ComponentRegistry& registry) {
    registry.Register<CombatRange>("CombatRange");
    registry.Register<ScriptedDrive>("ScriptedDrive");
}

}  // namespace Korvane
