#pragma once
// The entity core: the records entities are shown with, the camp rules, and showing, hiding
// and attaching through the framework's entity manager.
//
// How this works: whoever places something in a stage makes its record (`EntityData`, or a
// `TargetableObjectData` for anything with HP and a camp) with a fresh id from
// `GenerateSerialId` (-1, -2, ... per run) and calls the show operation of its kind. The show
// looks the record's type id up in the "Entity" table for the template and asks the entity
// manager, which completes the show in a later framework update: the instance's `OnInit`
// (once), then `OnShow(record)`, then the show-success event. The logic classes
// (`Entity`, `TargetableObject` and the units built on them) place themselves from the
// record, take damage through the shared damage step and hide themselves when they die; the
// game never destroys an entity. `AIUtility` decides who may hurt whom.

#include <memory>
#include <string_view>

#include "framework/base/Referenceable.h"
#include "framework/entity/EntityLogicType.h"
#include "game/core/Constant.h"
#include "game/entity/EntityData.h"

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

class Entity;

// The logic classes of the named show operations; each is defined by the library of its
// kind, and an operation is instantiated only where that library's header is included.
class PlayerChariot;
class EnemyChariot;
class Chariot;
class Weapon;
class Bullet;
class Laser;
class Effect;
class EnemyPerson;
class NeutralPerson;
class RewardObject;
class Key;
class LandMineLauncher;

class EntityExtension {
public:
    /// A new entity id: -1 on the first call of a run, then -2, -3 and so on.
    static int GenerateSerialId();

    /// Shows `data`'s entity with the template of its type id's "Entity" row. Without data:
    /// warning "Data is invalid."; without a row: warning "Can not load entity id '{0}' from
    /// data table."; neither shows anything, and no show event follows.
    static void ShowEntity(const fw::EntityLogicType& logicType, std::string_view entityGroup, int priority,
                           std::shared_ptr<EntityData> data);
    template <class TLogic>
    static void ShowEntity(std::string_view entityGroup, int priority, std::shared_ptr<EntityData> data) {
        ShowEntity(fw::EntityLogicType::Of<TLogic>(), entityGroup, priority, std::move(data));
    }

    // One show operation per kind: its logic class, group and priority.
    template <class L = PlayerChariot>
    static void ShowPlayerChariot(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Chariot", Constant::AssetPriority::MyChariotAsset, std::move(data));
    }
    template <class L = EnemyChariot>
    static void ShowEnemyChariot(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Chariot", Constant::AssetPriority::ChariotAsset, std::move(data));
    }
    template <class L = Chariot>
    static void ShowChariot(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Chariot", Constant::AssetPriority::ChariotAsset, std::move(data));
    }
    template <class L = Weapon>
    static void ShowWeapon(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Weapon", Constant::AssetPriority::WeaponAsset, std::move(data));
    }
    template <class L = Bullet>
    static void ShowBullet(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Bullet", Constant::AssetPriority::BulletAsset, std::move(data));
    }
    template <class L = Laser>
    static void ShowLaser(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Bullet", Constant::AssetPriority::BulletAsset, std::move(data));
    }
    template <class L = Effect>
    static void ShowEffect(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Effect", Constant::AssetPriority::EffectAsset, std::move(data));
    }
    template <class L = EnemyPerson>
    static void ShowEnemyPerson(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Person", kUnitPriority, std::move(data));
    }
    template <class L = NeutralPerson>
    static void ShowNeutralPerson(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Person", kUnitPriority, std::move(data));
    }
    template <class L = RewardObject>
    static void ShowRewardObject(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Item", kUnitPriority, std::move(data));
    }
    template <class L = Key>
    static void ShowKey(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Item", kUnitPriority, std::move(data));
    }
    template <class L = LandMineLauncher>
    static void ShowLandmineLauncher(std::shared_ptr<EntityData> data) {
        ShowEntity<L>("Item", kUnitPriority, std::move(data));
    }
    /// The view-range ring is never shown.
    static void ShowViewRange(int /*ownerId*/) {}

    /// Fills `entityGroup`'s pool with `count` idle instances of `logicType` from the template
    /// of `typeId`'s "Entity" row, ahead of their shows (fw::EntityComponent::PreloadEntities).
    /// An unknown row is a warning; type id 0 (no such effect or bullet) is skipped quietly.
    static void PreloadEntity(const fw::EntityLogicType& logicType, std::string_view entityGroup, int typeId, int count);

    /// The game logic of the shown entity `entityId`, or null.
    static Entity* GetGameEntity(int entityId);
    /// Asks the entity manager to hide `entity`.
    static void HideEntity(const Entity& entity);
    /// Attaches `entity` to the shown entity `ownerId` under its child transform at
    /// `parentTransformPath` (the owner's root when the path does not exist, with a warning).
    static void AttachEntity(const Entity& entity, int ownerId, std::string_view parentTransformPath,
                             fw::UserData userData = {});

private:
    static constexpr int kUnitPriority = 80;
};

/// Registers the entity core's scene components (the HP-bar anchor and the producer's four).
void RegisterGameEntityComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
