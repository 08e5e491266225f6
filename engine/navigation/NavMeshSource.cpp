/*
 * Registers the source's fields with the Reflector, and reports to the world's navigation system
 * when a source is enabled or disabled.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshWorld.h"

namespace eng {

void NavMeshSource::Reflect(Reflector& r) {
    r.Field("area", &NavMeshSource::area)
        .Field("box", &NavMeshSource::box)
        .Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size)
        .Field("vertices", &NavMeshSource::vertices)
        .Field("indices", &NavMeshSource::indices);
}

// A world without a NavMeshWorld needs no notice, because BuildTile collects the live sources
// itself.
void NavMeshSource::OnComponentEnable() {
    if (auto* nav = GetWorld().GetSystem<NavMeshWorld>()) nav->OnSourceChanged();
}

void NavMeshSource::OnComponentDisable() {
    if (auto* nav = GetWorld().GetSystem<NavMeshWorld>()) nav->OnSourceChanged();
}

}  // namespace eng
