/*
 * Flattens a model's node tree into one triangle list, has Fracture split it, and stores the
 * resulting chunks in a map. Get drives this: the map lookup comes first, so gathering and
 * splitting run only for a new key. While gathering, triangles are also tallied per material
 * index, and that tally decides the one material the whole entry carries.
 */
#include "packages/destruction/FractureCache.h"

#include <stdexcept>

#include "engine/assets/Model.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/World.h"
#include "packages/destruction/Fracture.h"

namespace pkg {

namespace {

// Walks the tree depth first, passing each node's accumulated pose down as the parent of its
// children, so the points reach `out` in the space of the roots. Parts whose mesh index is out of
// range are skipped and add nothing to the tally.
void Gather(const eng::Model& model, int node, const eng::Matrix4x4& parent, std::vector<Fracture::Triangle>& out,
            std::map<int, std::size_t>& trianglesOfMaterial) {
    const eng::Model::Node& n = model.nodes[static_cast<std::size_t>(node)];
    const eng::Matrix4x4 pose = parent * eng::Matrix4x4::TRS(n.position, n.rotation, n.scale);
    for (const eng::Model::Part& part : n.parts) {
        if (part.mesh < 0 || part.mesh >= static_cast<int>(model.meshes.size())) continue;
        std::vector<Fracture::Triangle> triangles = Fracture::TrianglesOf(*model.meshes[static_cast<std::size_t>(part.mesh)]);
        trianglesOfMaterial[part.material] += triangles.size();
        for (Fracture::Triangle& t : triangles) {
            t.a = pose.MultiplyPoint3x4(t.a);
            t.b = pose.MultiplyPoint3x4(t.b);
            t.c = pose.MultiplyPoint3x4(t.c);
            out.push_back(t);
        }
    }
    for (int child : n.children) Gather(model, child, pose, out, trianglesOfMaterial);
}

}  // namespace

FractureCache& FractureCache::Current() {
    eng::World* world = eng::World::Current();
    if (!world) throw std::logic_error("FractureCache::Current() needs a current world");
    return world->Context<FractureCache>();
}

const FractureCache::Pieces& FractureCache::Get(const eng::Model& model, int cells, std::uint32_t seed) {
    // One lookup both finds and reserves the slot. Map nodes do not move on later insertions, so
    // references handed out earlier stay valid.
    auto [it, added] = m_entries.try_emplace({model.InstanceId(), cells, seed});
    if (!added) return it->second;
    std::vector<Fracture::Triangle> triangles;
    std::map<int, std::size_t> trianglesOfMaterial;
    for (int root : model.roots) Gather(model, root, eng::Matrix4x4::Identity(), triangles, trianglesOfMaterial);
    Pieces& entry = it->second;
    int material = -1;
    std::size_t most = 0;
    // The strict comparison gives a tie to the lowest index: counts of 12 for material 0 and 12
    // for material 2 pick 0. If index -1 has the most triangles, the entry's material stays empty.
    for (const auto& [index, count] : trianglesOfMaterial)
        if (count > most) {
            most = count;
            material = index;
        }
    if (material >= 0 && material < static_cast<int>(model.materials.size()))
        entry.material = model.materials[static_cast<std::size_t>(material)].get();
    for (Fracture::Chunk& chunk : Fracture::Split(triangles, cells, seed)) {
        entry.volume += chunk.volume;
        entry.pieces.push_back({std::move(chunk.mesh), chunk.centroid, chunk.volume});
    }
    return entry;
}

}  // namespace pkg
