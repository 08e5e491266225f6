/*
 * Forwards a nearest-point query to the current world's NavMeshWorld, and answers false with a
 * reset sample when there is no world or system.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshWorld.h"

namespace eng {

bool NavMesh::SampleNearest(Vector3 point, NavSample& out, float maxDistance, int areaMask) {
    out = NavSample{};
    World* world = World::Current();
    NavMeshWorld* nav = world ? world->GetSystem<NavMeshWorld>() : nullptr;
    return nav && nav->SampleNearest(point, out, maxDistance, areaMask);
}

}  // namespace eng
