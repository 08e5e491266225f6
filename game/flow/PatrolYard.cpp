/*
 * Runs a patrol scene and keeps a tally and a timed record of what happens in it. Update waits for
 * the tables, shows all units once, and then has Watch and WatchHostage compare each unit with
 * what was seen the frame before; a change between the two looks becomes a count or a note. Shouts
 * come in by another way: Start points the world's notifyToOthers hook at HearShout, and OnDestroy
 * takes it back. Enemies are kept by entity id, since a unit may still be loading or already be
 * gone.
 */
#include "game/flow/PatrolYard.h"

#include <fmt/format.h>

#include <memory>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/log/Log.h"
#include "game/ai/ChaseState.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/TargetableObject.h"
#include "game/flow/FixtureTables.h"
#include "game/level/Polyline.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/TouchControlComponent.h"
#include "game/progress/ItemComponent.h"
#include "game/progress/PlayerMoneyComponent.h"
#include "game/units/EnemyChariot.h"
#include "game/units/EnemyChariotData.h"
#include "game/units/EnemyPerson.h"
#include "game/units/NeutralPerson.h"
#include "game/units/PersonData.h"
#include "game/units/PlayerChariot.h"
#include "game/units/PlayerChariotData.h"
#include "game/units/RewardObject.h"
#include "game/units/UnitServices.h"
#include "game/units/Vultures.h"
#include "game/units/VulturesSpawn.h"

namespace Korvane {

namespace {

// Holds a borrowed pointer for one world, set by Start and cleared by OnDestroy.
struct PatrolYardSlot {
    PatrolYard* yard = nullptr;
};

// ShowAll waits for all of these to have rows; Person is among them for the soldiers and the
// hostage.
constexpr std::string_view kNeededTables[] = {"Entity", "Chariot", "Weapon", "Bullet", "ThreeToOne", "Person"};
// Enough of the record to read the run's course; route points and shouts are recorded once, the
// counts carry the rest.
constexpr std::size_t kRecordLength = 24;

// Answers for cars and vultures only. A soldier gives null, and so does a null unit, because
// dynamic_cast passes null through; Watch then skips the route and chase counts.
const ChariotAI* AiOf(const TargetableObject* unit) {
    if (const auto* car = dynamic_cast<const EnemyChariot*>(unit)) return car->AI();
    if (const auto* vulture = dynamic_cast<const Vultures*>(unit)) return vulture->AI();
    return nullptr;
}

}  // namespace

void PatrolYard::Reflect(eng::Reflector& r) {
    r.Field("playerCarTypeId", &PatrolYard::playerCarTypeId)
        .Field("playerSpot", &PatrolYard::playerSpot)
        .Field("playerYaw", &PatrolYard::playerYaw)
        .Field("carTypeIds", &PatrolYard::carTypeIds)
        .Field("carSpots", &PatrolYard::carSpots)
        .Field("carYaws", &PatrolYard::carYaws)
        .Field("carRoutes", &PatrolYard::carRoutes)
        .Field("soldierTypeIds", &PatrolYard::soldierTypeIds)
        .Field("soldierSpots", &PatrolYard::soldierSpots)
        .Field("soldierYaws", &PatrolYard::soldierYaws)
        .Field("shouter", &PatrolYard::shouter)
        .Field("shoutRadius", &PatrolYard::shoutRadius)
        .Field("hostageTypeId", &PatrolYard::hostageTypeId)
        .Field("hostageSpot", &PatrolYard::hostageSpot)
        .Field("hostageActivatePoint", &PatrolYard::hostageActivatePoint)
        .Field("hostageRoute", &PatrolYard::hostageRoute)
        .Field("dropRewardId", &PatrolYard::dropRewardId);
}

PatrolYard* PatrolYard::Find() {
    const eng::World* world = eng::World::Current();
    const PatrolYardSlot* slot = world ? world->FindContext<PatrolYardSlot>() : nullptr;
    return slot ? slot->yard : nullptr;
}

float PatrolYard::Money() const {
    const auto* money = fw::Registry::Get<PlayerMoneyComponent>();
    return money ? money->PlayerMoney() : 0.f;
}

void PatrolYard::Start() {
    eng::World::Current()->Context<PatrolYardSlot>().yard = this;
    // Leaving here also means that the shout hook is not installed.
    if (!FixtureTables::Load(GetGameObject(), "patrol yard")) return;
    // No game mode runs here, so the yard carries the shouts itself.
    UnitServices::Current().notifyToOthers = [this](TargetableObject& person, Entity* attacker) {
        HearShout(person, attacker);
    };
}

void PatrolYard::OnDestroy() {
    eng::World* world = eng::World::Current();
    if (!world) return;
    // The slot also tells whose hook it is: if a newer yard has taken the slot, the hook may be
    // that yard's and is left alone. Otherwise it must be emptied, because its lambda holds a raw
    // `this` that is about to dangle.
    if (auto* slot = world->FindContext<PatrolYardSlot>(); slot && slot->yard == this) {
        slot->yard = nullptr;
        UnitServices::Current().notifyToOthers = nullptr;
    }
}

bool PatrolYard::TablesLoaded() const { return FixtureTables::Loaded(kNeededTables); }

// Picks a route by its place in the order in which the child polylines are returned, so
// rearranging them can change who drives where. A negative index means no route and stays silent;
// with two routes, index 2 logs a warning and gives null too.
Polyline* PatrolYard::Route(int index) const {
    if (index < 0) return nullptr;
    std::vector<Polyline*> routes;
    GetGameObject().GetComponentsInChildren<Polyline>(routes, true);
    if (static_cast<std::size_t>(index) < routes.size()) return routes[static_cast<std::size_t>(index)];
    fw::Log::Warning("The patrol yard '{0}' has no route {1} (it has {2}); the unit wanders.",
                     GetGameObject().GetName(), index, routes.size());
    return nullptr;
}

void PatrolYard::Update() {
    // Runs from the first Update, so the times in the record include the wait for the tables.
    m_seconds += eng::World::Current()->Clock().deltaTime;
    if (!m_shown) {
        if (TablesLoaded()) ShowAll();
        return;
    }
    Watch();
    WatchHostage();
}

void PatrolYard::Note(const char* kind, bool firstOnly) {
    // A full record drops later notes, while the tallies go on counting.
    if (m_record.size() >= kRecordLength) return;
    if (firstOnly)
        for (const std::string& entry : m_record)
            if (entry.starts_with(kind) && entry[std::char_traits<char>::length(kind)] == '@') return;
    m_record.push_back(fmt::format("{}@{:.1f}", kind, m_seconds));
}

void PatrolYard::ShowAll() {
    m_shown = true;
    if (auto* items = fw::Registry::Get<ItemComponent>()) items->Init();

    auto player = std::make_shared<PlayerChariotData>(EntityExtension::GenerateSerialId(), playerCarTypeId);
    player->SetName("Player Chariot");
    player->SetPosition(playerSpot);
    player->SetRotation(eng::Quaternion::Euler(0.f, playerYaw, 0.f));
    m_playerId = player->Id();
    EntityExtension::ShowPlayerChariot<PlayerChariot>(player);

    // Types and spots run in parallel and the shorter list sets the number: three types with two
    // spots show two cars. Yaws and routes may be shorter still; a missing yaw is 0.
    for (std::size_t i = 0; i < carTypeIds.size() && i < carSpots.size(); ++i) {
        auto car = std::make_shared<EnemyChariotData>(EntityExtension::GenerateSerialId(), carTypeIds[i]);
        car->SetName("Enemy Chariot");
        car->SetPosition(carSpots[i]);
        car->SetRotation(eng::Quaternion::Euler(0.f, i < carYaws.size() ? carYaws[i] : 0.f, 0.f));
        // A missing entry becomes -1, for which Route returns null without a warning.
        car->Path = Route(i < carRoutes.size() ? carRoutes[i] : -1);
        m_enemies.push_back({car->Id(), Kind::Car, carSpots[i]});
        EntityExtension::ShowEnemyChariot<EnemyChariot>(car);
    }
    for (std::size_t i = 0; i < soldierTypeIds.size() && i < soldierSpots.size(); ++i) {
        auto soldier = std::make_shared<EnemyPersonData>(EntityExtension::GenerateSerialId(), soldierTypeIds[i]);
        soldier->SetName("Enemy Person");
        soldier->SetPosition(soldierSpots[i]);
        soldier->SetRotation(eng::Quaternion::Euler(0.f, i < soldierYaws.size() ? soldierYaws[i] : 0.f, 0.f));
        // Soldiers are stored in the order of their list, which Watch relies on when it counts
        // them to find the `shouter`.
        m_enemies.push_back({soldier->Id(), Kind::Soldier, soldierSpots[i]});
        EntityExtension::ShowEnemyPerson<EnemyPerson>(soldier);
    }
    // With a type id of 0 there is no hostage, and WatchHostage returns at once.
    if (hostageTypeId != 0) {
        auto hostage = std::make_shared<PersonData>(EntityExtension::GenerateSerialId(), hostageTypeId, CampType::Neutral);
        hostage->SetPosition(hostageSpot);
        hostage->ActivatePoint = hostageActivatePoint;
        hostage->Path = Route(hostageRoute);
        m_hostageId = hostage->Id();
        EntityExtension::ShowNeutralPerson<NeutralPerson>(hostage);
    }
    std::vector<VulturesSpawn*> spawns;
    GetGameObject().GetComponentsInChildren<VulturesSpawn>(spawns, true);
    // A spawn that returns id 0 gives nothing to follow, so it is left out of the list and of the
    // enemy total taken below.
    for (VulturesSpawn* spawn : spawns)
        if (const int id = spawn->Spawn(); id != 0) m_enemies.push_back({id, Kind::Vulture, spawn->GetTransform().GetPosition()});
    m_tally.enemies = static_cast<int>(m_enemies.size());

    if (auto* touch = fw::Registry::Get<TouchControlComponent>()) touch->ActiveMoveJoystick(true);
    if (auto* camera = fw::Registry::Get<CameraController>()) camera->SetViewStep(false);
}

// Takes one look at each enemy not yet counted as killed. One that is missing but loading waits; a
// living one is activated at first sight and then compared with the last look; one that is dead or
// gone gives one kill, one note and one drop at its last known place.
void PatrolYard::Watch() {
    int soldierIndex = -1;
    for (Enemy& enemy : m_enemies) {
        // Counted before the alive check, so the dead keep their index: when soldier 0 has fallen,
        // the next one is still 1 and still matches a `shouter` of 1.
        if (enemy.kind == Kind::Soldier) ++soldierIndex;
        if (!enemy.alive) continue;
        auto* unit = dynamic_cast<TargetableObject*>(EntityExtension::GetGameEntity(enemy.id));
        if (!unit) {
            // Still loading: not there yet, not gone.
            if (const auto* entities = fw::Registry::Get<fw::EntityComponent>(); entities && entities->IsLoadingEntity(enemy.id))
                continue;
        } else if (!unit->IsDead()) {
            enemy.at = unit->GetTransform().GetPosition();
            // Activation waits for the first frame in which the unit exists and lives, and happens
            // once per enemy.
            if (!enemy.started) {
                enemy.started = true;
                if (auto* car = dynamic_cast<EnemyChariot*>(unit)) car->ActivateAI();
                if (auto* vulture = dynamic_cast<Vultures*>(unit)) vulture->ActivateAI();
                if (auto* soldier = dynamic_cast<EnemyPerson*>(unit)) {
                    // A negative `shouter` lets every soldier shout, otherwise only the one with
                    // that index may. Both fields are set before ActivateAI, so the soldier does
                    // not start with the old values.
                    soldier->canShout = shouter < 0 || soldierIndex == shouter;
                    if (soldier->canShout && shoutRadius > 0.f) soldier->noticeRadius = shoutRadius;
                    soldier->ActivateAI();
                }
            }
            if (const ChariotAI* ai = AiOf(unit)) {
                const int index = ai->PathIndex();
                // A negative earlier index means no point was known, so reaching the first one is
                // not counted. A step from 0 to 1 counts once, and so does a jump from 1 to 3
                // between two frames.
                if (enemy.pathIndex >= 0 && index != enemy.pathIndex) {
                    ++m_tally.routePoints;
                    Note("point", true);
                }
                enemy.pathIndex = index;
                const bool chasing = dynamic_cast<const ChaseState*>(ai->Machine().CurrentState()) != nullptr;
                // Counts entries into the chase, not frames spent in it: a long chase adds one,
                // and breaking off and starting again adds another.
                if (chasing && !enemy.chasing) {
                    ++m_tally.chases;
                    Note("chase");
                }
                enemy.chasing = chasing;
            }
            continue;
        }
        enemy.alive = false;
        ++m_tally.kills;
        Note(enemy.kind == Kind::Car ? "kill-car" : enemy.kind == Kind::Soldier ? "kill-soldier" : "kill-vulture");
        if (auto* items = fw::Registry::Get<ItemComponent>())
            items->TryGetReward(dropRewardId, enemy.at, eng::Quaternion::Identity());
    }
}

// Follows two things that end separately, the rescue pay and the hostage. The pay is handled first
// because its pickup can still be lying there after the hostage has left and its id was reset to
// 0.
void PatrolYard::WatchHostage() {
    if (hostageTypeId == 0) return;
    if (!m_tally.hostagePaid) {
        // The rescue pay lies as a pickup where the hostage cheered until the player takes it.
        bool lying = false;
        if (const auto* entities = fw::Registry::Get<fw::EntityComponent>())
            for (const fw::Entity* e : entities->GetAllLoadedEntities())
                if (const auto* reward = dynamic_cast<const RewardObject*>(e->Logic());
                    reward && reward->Data() && reward->Data()->TypeId() == NeutralPerson::RescueRewardId)
                    lying = true;
        if (lying && !m_rewardSeen) Note("rescue-pay");
        // A pickup seen on the last look and gone on this one is taken as paid, and the search
        // then stops for good.
        if (!lying && m_rewardSeen) {
            m_tally.hostagePaid = true;
            Note("paid");
        }
        m_rewardSeen = lying;
    }
    if (m_hostageId == 0) return;
    const auto* hostage = dynamic_cast<const NeutralPerson*>(EntityExtension::GetGameEntity(m_hostageId));
    if (hostage && !hostage->IsDead()) {
        // The route point is remembered on each look, because the hostage cannot be asked for it
        // once it is gone.
        if (hostage->ActivationStage() == Person::Escaping) {
            if (!m_tally.hostageOut) {
                m_tally.hostageOut = true;
                Note("cheer");
            }
            m_hostageLastPoint = hostage->PathIndex();
        }
        return;
    }
    if (!hostage) {
        const auto* entities = fw::Registry::Get<fw::EntityComponent>();
        if (entities && entities->IsLoadingEntity(m_hostageId)) return;
    }
    // It leaves at its route's end; anywhere else it was killed on the way.
    const Polyline* route = Route(hostageRoute);
    // Escape needs all three: seen escaping, a route, and the final point as the last one seen. On
    // a route of 5 points that is index 4; a hostage last seen at 3 is noted as lost.
    if (m_tally.hostageOut && route && m_hostageLastPoint == route->PointCount() - 1) {
        m_tally.hostageEscaped = true;
        Note("escape");
    } else {
        Note("hostage-lost");
    }
    // Ends the watch, so the outcome is noted once.
    m_hostageId = 0;
}

// Passes a shout on to the other living soldiers of the yard that are already loaded; cars and
// vultures do not hear it.
void PatrolYard::HearShout(TargetableObject& person, Entity* attacker) {
    // This local hides the member `shouter`: here it is the soldier calling, not an index. Any
    // other kind of caller gets radius 0, and as no distance is below 0, nobody hears it.
    const auto* shouter = dynamic_cast<const EnemyPerson*>(&person);
    const float radius = shouter ? shouter->noticeRadius : 0.f;
    const eng::Vector3 from = person.GetTransform().GetPosition();
    for (const Enemy& enemy : m_enemies) {
        if (enemy.kind != Kind::Soldier || !enemy.alive) continue;
        auto* other = dynamic_cast<EnemyPerson*>(EntityExtension::GetGameEntity(enemy.id));
        if (!other || other == &person || other->IsDead()) continue;
        // The edge is outside: with a radius of 20, a soldier at 19.9 hears the shout and one at
        // exactly 20 does not.
        if (eng::Vector3::Distance(from, other->GetTransform().GetPosition()) >= radius) continue;
        other->ListenToOthers(person, attacker);
        // Counts listeners, not shouts: one shout heard by three soldiers adds 3, while the record
        // gets a single "shout" for the whole run.
        ++m_tally.shoutsHeard;
        Note("shout", true);
    }
}

void RegisterPatrolYardComponents(eng::ComponentRegistry& registry) { registry.Register<PatrolYard>("PatrolYard"); }

}  // namespace Korvane
