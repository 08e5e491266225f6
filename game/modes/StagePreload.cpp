#include "game/modes/StagePreload.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/base/ReferencePool.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "engine/audio/SoundClip.h"
#include "framework/base/Registry.h"
#include "game/core/GameEntry.h"
#include "game/data/DRBullet.h"
#include "game/data/DRChariot.h"
#include "game/data/DRPerson.h"
#include "game/data/DRSound.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRWeapon.h"
#include "game/entity/EntityExtension.h"
#include "game/entity/EntityProducer.h"
#include "game/entity/ProduceBatch.h"
#include "game/entity/ProduceModel.h"
#include "game/entity/ProducePhase.h"
#include "game/presentation/SoundExtension.h"
#include "game/progress/ItemComponent.h"
#include "game/units/Bullet.h"
#include "game/units/Effect.h"
#include "game/units/EffectData.h"
#include "game/units/EnemyChariot.h"
#include "game/units/EnemyPerson.h"
#include "game/units/RewardObject.h"
#include "game/units/Weapon.h"

namespace Korvane {

namespace {

// Every effect of a shot, a hit or a death stays this long.
constexpr float kEffectSeconds = 3.f;
// Deaths and rams come a few at a time, not all at once.
constexpr int kMostAtOnce = 3;

template <class Row>
const Row* RowOf(int id) {
    fw::DataTableComponent* tables = GameEntry::DataTable();
    const fw::DataTable<Row>* table = tables ? tables->GetDataTable<Row>() : nullptr;
    return table && id != 0 ? table->GetDataRow(id) : nullptr;
}

bool InRange(int id, int from, int to) { return id >= from && id <= to; }

/// How many of something made every `interval` seconds live `seconds` each, at once.
int AliveAtOnce(float seconds, float interval) {
    if (!(interval > 0.f)) return 1;
    return std::max(1, static_cast<int>(std::ceil(seconds / interval)));
}

}  // namespace

void StagePreload::Want(const std::string& group, const fw::EntityLogicType& logic, int typeId, int count) {
    if (typeId == 0 || count <= 0) return;
    Wish& wish = m_wanted[{group, logic.Name(), typeId}];
    wish.logic = logic;
    wish.count += count;
}

void StagePreload::Hear(std::initializer_list<int> soundIds) {
    for (const int id : soundIds)
        if (id != 0) m_sounds.insert(id);
}

void StagePreload::AddProducer(const EntityProducer& producer) {
    std::map<int, int> units;  // type id -> spawns
    for (const eng::Ref<ProducePhase>& phase : producer.phases) {
        if (!phase) continue;
        for (const eng::Ref<ProduceBatch>& batch : phase->batchs) {
            if (!batch) continue;
            // The markers a batch plays when it starts: its live marker children.
            const eng::GameObject& holder = batch->GetGameObject();
            for (int i = 0, n = holder.ChildCount(); i < n; ++i)
                if (const ProduceModel* model = holder.GetChildObject(i)->GetComponent<ProduceModel>();
                    model && model->IsActiveAndEnabled())
                    units[model->ID] += 1 + std::max(0, model->repeatNumber);
        }
    }
    int enemies = 0;
    for (const auto& [typeId, count] : units) {
        // The ranges the adventure mode shows them by.
        if (InRange(typeId, 10000, 19999)) AddEnemyChariot(typeId, count);
        if (InRange(typeId, 60000, 69999)) AddEnemyPerson(typeId, count);
        if (InRange(typeId, 10000, 19999) || InRange(typeId, 60000, 69999)) enemies += count;
    }
    // A dead enemy drops one of the stage rewards, which flies to the car and is gone.
    if (const ItemComponent* items = GameEntry::ItemComponent())
        for (const ItemComponent::RewardItem& item : items->RewardItems_CanDrop)
            Want("Item", fw::EntityLogicType::Of<RewardObject>(), item.entityID, std::min(enemies, 2 * kMostAtOnce));
}

void StagePreload::AddEnemyChariot(int typeId, int count) {
    Want("Chariot", fw::EntityLogicType::Of<EnemyChariot>(), typeId, count);
    const DRChariot* car = RowOf<DRChariot>(typeId);
    if (!car) return;
    AddUnitEffects(car->BulletHitEffectId(), car->ChariotHitEffectId(), car->DeadEffectId(), count);
    Hear({car->BulletHitSoundId(), car->ChariotHitSoundId(), car->DeadSoundId()});
    const DRWeapon* weapon = RowOf<DRWeapon>(car->WeaponId());
    if (!weapon) return;
    Hear({weapon->FireSoundId(), weapon->ReloadSoundId()});
    Want("Weapon", fw::EntityLogicType::Of<Weapon>(), car->WeaponId(), count);
    AddFire(weapon->BulletId(), std::max(1, weapon->BulletCount()), weapon->AttackInterval(), weapon->AttackRadius(),
            weapon->FireEffectId(), count);
}

void StagePreload::AddEnemyPerson(int typeId, int count) {
    Want("Person", fw::EntityLogicType::Of<EnemyPerson>(), typeId, count);
    const DRPerson* person = RowOf<DRPerson>(typeId);
    if (!person) return;
    AddUnitEffects(person->BulletHitEffectId(), person->ChariotHitEffectId(), person->DeadEffectId(), count);
    Hear({person->BulletHitSoundId(), person->ChariotHitSoundId(), person->DeadSoundId(), person->FireSoundId()});
    AddFire(person->BulletId(), 1, person->AttackInterval(), person->AttackRadius(), person->FireEffectId(), count);
}

void StagePreload::AddPlayerWeapon(int weaponId) {
    const DRWeapon* weapon = RowOf<DRWeapon>(weaponId);
    if (!weapon) return;
    m_playerInterval = weapon->AttackInterval();
    Hear({weapon->FireSoundId(), weapon->ReloadSoundId()});
    AddFire(weapon->BulletId(), std::max(1, weapon->BulletCount()), weapon->AttackInterval(), weapon->AttackRadius(),
            weapon->FireEffectId(), 1);
}

void StagePreload::AddFire(int bulletId, int shots, float interval, float range, int fireEffectId, int weapons) {
    Want("Effect", fw::EntityLogicType::Of<Effect>(), fireEffectId, weapons * AliveAtOnce(kEffectSeconds, interval));
    const DRBullet* bullet = RowOf<DRBullet>(bulletId);
    if (bullet) Hear({bullet->HitSoundId(), bullet->SplashSoundId(), bullet->BrokenSoundId()});
    if (!bullet || bullet->LaunchType() == 3) return;  // lasers stay with their weapon
    const float flight = bullet->Speed() > 0.f ? range / bullet->Speed() : 1.f;
    Want("Bullet", fw::EntityLogicType::Of<Bullet>(), bulletId, weapons * shots * (AliveAtOnce(flight, interval) + 1));
    // A bullet ends in a splash or a puff where it stops: as often as it is fired.
    const int ends = std::min(weapons * shots * AliveAtOnce(kEffectSeconds, interval), kMostAtOnce * shots);
    Want("Effect", fw::EntityLogicType::Of<Effect>(), bullet->SplashEffectId(), ends);
    Want("Effect", fw::EntityLogicType::Of<Effect>(), bullet->BrokenEffectId(), ends);
}

void StagePreload::AddUnitEffects(int bulletHitEffectId, int chariotHitEffectId, int deadEffectId, int count) {
    if (bulletHitEffectId != 0) m_enemyHitEffects.insert(bulletHitEffectId);
    Want("Effect", fw::EntityLogicType::Of<Effect>(), chariotHitEffectId, std::min(count, kMostAtOnce));
    Want("Effect", fw::EntityLogicType::Of<Effect>(), deadEffectId, std::min(count, kMostAtOnce));
}

std::map<StagePreload::Key, StagePreload::Wish> StagePreload::All() const {
    std::map<Key, Wish> wanted = m_wanted;
    // The player's shots hit one enemy at a time: each hit effect as often as the gun fires.
    for (const int effect : m_enemyHitEffects) {
        Wish& wish = wanted[{"Effect", fw::EntityLogicType::Of<Effect>().Name(), effect}];
        wish.logic = fw::EntityLogicType::Of<Effect>();
        wish.count += AliveAtOnce(kEffectSeconds, m_playerInterval > 0.f ? m_playerInterval : kEffectSeconds / 4.f);
    }
    return wanted;
}

void StagePreload::Preload() const {
    std::map<Key, Wish> wanted = All();
    std::map<std::string, int> totals;
    for (const auto& [key, wish] : wanted) totals[std::get<0>(key)] += wish.count;
    // A pool holds at most its capacity idle: more would go again at its periodic release, so
    // a group asked for more gets its share of the capacity, type by type.
    const fw::EntityComponent* entities = GameEntry::Entity();
    for (auto& [key, wish] : wanted) {
        const fw::EntityGroup* group = entities ? entities->GetEntityGroup(std::get<0>(key)) : nullptr;
        const int capacity = group ? group->InstanceCapacity() : 0;
        const int total = totals[std::get<0>(key)];
        if (total > capacity) wish.count = std::max(1, wish.count * capacity / total);
    }
    for (const auto& [key, wish] : wanted)
        EntityExtension::PreloadEntity(wish.logic, std::get<0>(key), std::get<2>(key), wish.count);
    // Each effect shown holds a record from the reference pool: as many as can be out at once
    // (records are small: the uncut count).
    std::vector<std::shared_ptr<EffectData>> records;
    for (int i = 0, n = totals["Effect"]; i < n; ++i)
        records.push_back(fw::ReferencePool::Acquire<EffectData>());
    PreloadSounds();
}

void StagePreload::PreloadSounds() const {
    fw::ResourceComponent* resource = fw::Registry::Get<fw::ResourceComponent>();
    if (!resource) return;
    for (const int id : m_sounds) {
        const DRSound* row = RowOf<DRSound>(id);
        if (!row) continue;
        // Let go at once: the clip stays cached, as it would after its first play.
        fw::LoadAssetCallbacks callbacks;
        callbacks.success = [](const std::string&, eng::Asset* asset, float, const fw::UserData&) {
            fw::ResourceComponent::ReleaseIfPresent(asset);
        };
        resource->LoadAsset(AssetUtility::GetSoundAsset(row->AssetName()), typeid(eng::SoundClip),
                            SoundExtension::SoundAssetPriority, std::move(callbacks));
    }
}

}  // namespace Korvane
