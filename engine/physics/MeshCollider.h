#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace eng {

/// Triangle mesh for static level geometry (on kinematic bodies too; a dynamic body cannot
/// use one). Triangles collide from both faces. The centre is not used: vertices are already
/// in the object's local space.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    const std::shared_ptr<const PhysicsMesh>& GetMesh() const { return m_mesh; }
    /// A mesh with no triangles, a triangle count that is not whole or an index out of range
    /// is reported and leaves the collider without a shape.
    void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);

    static void Reflect(Reflector& r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;

private:
    struct Built;
    std::shared_ptr<const PhysicsMesh> m_mesh;
    std::unique_ptr<Built> m_built;  // scaled copy the Bullet shape points into
};

}  // namespace eng
