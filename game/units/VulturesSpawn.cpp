/*
 * Turns a scene marker into a vulture: it checks the row, fills a record from the marker's pose
 * and route, and shows it.
 */
#include "game/units/VulturesSpawn.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "framework/datatable/DataTable.h"
#include "framework/datatable/DataTableComponent.h"
#include "framework/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/data/DRChariot.h"
#include "game/entity/EntityExtension.h"
#include "game/units/Vultures.h"
#include "game/units/VulturesData.h"

namespace Korvane {

void VulturesSpawn::Reflect(eng::Reflector& r) {
    // The event is bound to a wrapper that drops the id Spawn returns.
    r.Field("typeId", &VulturesSpawn::typeId)
        .Field("route", &VulturesSpawn::route)
        .Field("spawnOnStart", &VulturesSpawn::spawnOnStart)
        .Method("Spawn", &VulturesSpawn::SpawnFromEvent);
}

void VulturesSpawn::Start() {
    if (spawnOnStart) (void)Spawn();
}

int32_t VulturesSpawn::Spawn() {
    const fw::DataTableComponent* tables = GameEntry::DataTable();
    const auto* table = tables ? tables->GetDataTable<DRChariot>() : nullptr;
    // Checking the row first means a failed spawn uses up no serial id and leaves m_ShownId as it
    // was.
    if (!table || !table->GetDataRow(typeId)) {
        fw::Log::Error("Vultures spawn '{0}' has no chariot row {1}.", GetGameObject().GetName(), typeId);
        return 0;
    }
    auto data = std::make_shared<VulturesData>(EntityExtension::GenerateSerialId(), typeId);
    const eng::Transform& here = GetTransform();
    data->SetPosition(here.GetPosition());
    data->SetRotation(here.GetRotation());
    // The pose and route must be set before Show, since the vulture copies them to its car record
    // while being shown.
    data->Path = route ? route.Get() : GetComponentInChildren<Polyline>(true);
    Vultures::Show(data);
    m_ShownId = data->Id();
    return m_ShownId;
}

}  // namespace Korvane
