/*
 * Builds a Bullet triangle mesh shape from a PhysicsMesh. CreateShape checks the mesh, bakes the
 * scale into its own copy of the vertices and hands Bullet pointers into that copy, which m_built
 * keeps alive. The shape must therefore be out of use before m_built is replaced or destroyed.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <spdlog/spdlog.h>

#include "engine/core/ComponentRegistry.h"  // Reflector::Base

namespace eng {

/// Scaled copy of the mesh in the layout Bullet reads; lives as long as the shape.
struct MeshCollider::Built {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

MeshCollider::MeshCollider() = default;

// Left to the base destructor this would come too late, as m_built is destroyed before that runs.
MeshCollider::~MeshCollider() { LeavePhysics(); }  // the shape points into m_built

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    m_mesh = std::move(mesh);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale) {
    m_built.reset();
    if (!m_mesh) {
        spdlog::warn("MeshCollider on '{}' has no mesh; it collides with nothing", GetName());
        return nullptr;
    }
    const PhysicsMesh& mesh = *m_mesh;
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        spdlog::error("MeshCollider on '{}': {} indices do not make whole triangles; it collides with nothing",
                      GetName(), mesh.indices.size());
        return nullptr;
    }
    // Bullet reads vertices through the indices without checking them, so a bad index would read
    // outside the array.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i)
        if (mesh.indices[i] >= mesh.vertices.size()) {
            spdlog::error("MeshCollider on '{}': index {} (at {}) is past the {} vertices; it collides with nothing",
                          GetName(), mesh.indices[i], i, mesh.vertices.size());
            return nullptr;
        }
    auto built = std::make_unique<Built>();
    built->vertices.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        built->vertices.push_back(v.x * scale.x);
        built->vertices.push_back(v.y * scale.y);
        built->vertices.push_back(v.z * scale.z);
    }
    built->indices.assign(mesh.indices.begin(), mesh.indices.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(built->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(built->indices.data());
    // Strides are in bytes: with 4-byte ints and floats, each triangle and each vertex takes 12.
    // Six indices make two triangles.
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(built->vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    built->array = std::make_unique<btTriangleIndexVertexArray>();
    // The descriptor is copied, but the index and vertex data are not.
    built->array->addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(built->array.get(), true);
    // Moving the pointer leaves Built where it is on the heap, so the addresses given to Bullet
    // stay valid.
    m_built = std::move(built);
    return shape;
}

// The mesh is not an asset yet, so only the trigger flag is serialised.
void MeshCollider::Reflect(Reflector& r) { r.Base<Collider>(); }

}  // namespace eng
