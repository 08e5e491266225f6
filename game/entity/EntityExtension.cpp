/*
 * Connects game records to the framework's entity manager. A show goes from the record's type id
 * to its "Entity" row, from the row to a template name, and then to the manager, with a log line
 * and no show if a step fails. Id counter and name cache are held in the current world's context,
 * so they belong to that world. Hiding, attaching and lookup pass on the entity id and do nothing
 * when there is no manager.
 */
#include "game/entity/EntityExtension.h"

#include <string>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/entity/EntityComponent.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/entity/Entity.h"
#include "game/entity/EntityProducer.h"
#include "game/entity/HPBarPoint.h"
#include "game/entity/ProduceBatch.h"
#include "game/entity/ProduceModel.h"
#include "game/entity/ProducePhase.h"

namespace Korvane {

namespace {

// The serial id of a run. Entity ids only need to be unique within the entity manager of
// one world, and a run that starts from -1 gives the same ids every time.
struct SerialIdState {
    // Decremented before use, so the first id is -1.
    int s_SerialId = 0;
};

// Template names by type id, so a steady stream of shows (bullets, effects) builds no strings.
// An entry is remade when its row is not the one it was made from.
struct EntityAssetNames {
    struct Entry {
        // Compared by address only, to tell whether the name still belongs to the row passed in.
        const DREntity* row = nullptr;
        std::string assetName;
    };
    std::unordered_map<int, Entry> byType;

    // The returned reference survives later insertions, since unordered_map does not move its
    // elements on a rehash. The text is rewritten when another row object comes with the same id.
    const std::string& Of(const DREntity& row) {
        Entry& entry = byType[row.Id()];
        if (entry.row != &row) {
            entry.row = &row;
            entry.assetName = AssetUtility::GetEntityAsset(row.AssetName());
        }
        return entry.assetName;
    }
};

}  // namespace

int EntityExtension::GenerateSerialId() {
    // Counter for calls made while no world is current; it lasts for the whole process, so its ids
    // go on falling instead of starting again at -1.
    static SerialIdState s_withoutWorld;
    eng::World* world = eng::World::Current();
    SerialIdState& state = world ? world->Context<SerialIdState>() : s_withoutWorld;
    return --state.s_SerialId;
}

void EntityExtension::ShowEntity(const fw::EntityLogicType& logicType, std::string_view entityGroup,
                                 int priority, std::shared_ptr<EntityData> data) {
    if (!data) {
        fw::Log::Warning("Data is invalid.");
        return;
    }
    fw::DataTableComponent* tables = GameEntry::DataTable();
    // A missing component, table or row all end as a null row, so one warning stands for the three
    // cases.
    const fw::DataTable<DREntity>* table = tables ? tables->GetDataTable<DREntity>() : nullptr;
    const DREntity* row = table ? table->GetDataRow(data->TypeId()) : nullptr;
    if (!row) {
        fw::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return;
    }
    fw::EntityComponent* entities = GameEntry::Entity();
    if (!entities) {
        fw::Log::Error("Entity manager is missing: entity '{0}' can not be shown.", data->Id());
        return;
    }
    // Read before data is moved into the call below, because the order in which arguments are
    // evaluated is not fixed.
    const int entityId = data->Id();
    // Entities exist only in a world: the manager above is one of its components.
    const std::string& assetName = eng::World::Current()->Context<EntityAssetNames>().Of(*row);
    entities->ShowEntity(entityId, logicType, assetName, entityGroup, priority, std::move(data));
}

void EntityExtension::PreloadEntity(const fw::EntityLogicType& logicType, std::string_view entityGroup, int typeId,
                                    int count) {
    if (typeId == 0 || count <= 0) return;
    fw::DataTableComponent* tables = GameEntry::DataTable();
    const fw::DataTable<DREntity>* table = tables ? tables->GetDataTable<DREntity>() : nullptr;
    const DREntity* row = table ? table->GetDataRow(typeId) : nullptr;
    fw::EntityComponent* entities = GameEntry::Entity();
    if (!row || !entities) {
        // A missing row is reported first: when row and manager are both absent, the message names
        // the row.
        fw::Log::Warning("Can not preload entity id '{0}': {1}.", typeId,
                         row ? "the entity manager is missing" : "no row in the entity table");
        return;
    }
    entities->PreloadEntities(logicType, eng::World::Current()->Context<EntityAssetNames>().Of(*row), entityGroup, count);
}

Entity* EntityExtension::GetGameEntity(int entityId) {
    fw::EntityComponent* entities = GameEntry::Entity();
    fw::Entity* entity = entities ? entities->GetEntity(entityId) : nullptr;
    // Null also when the entity's logic is not a Korvane::Entity, so callers must test the result
    // even for an id that is shown.
    return entity ? dynamic_cast<Entity*>(entity->Logic()) : nullptr;
}

void EntityExtension::HideEntity(const Entity& entity) {
    if (fw::EntityComponent* entities = GameEntry::Entity()) entities->HideEntity(entity.Id());
}

void EntityExtension::AttachEntity(const Entity& entity, int ownerId, std::string_view parentTransformPath,
                                   fw::UserData userData) {
    if (fw::EntityComponent* entities = GameEntry::Entity())
        entities->AttachEntity(entity.Id(), ownerId, parentTransformPath, std::move(userData));
}

// Names are spelled out as text, so renaming a class leaves its registered name as it was.
void RegisterGameEntityComponents(eng::ComponentRegistry& registry) {
    registry.Register<HPBarPoint>("HPBarPoint");
    registry.Register<ProduceModel>("ProduceModel");
    registry.Register<ProduceBatch>("ProduceBatch");
    registry.Register<ProducePhase>("ProducePhase");
    registry.Register<EntityProducer>("EntityProducer");
}

}  // namespace Korvane
