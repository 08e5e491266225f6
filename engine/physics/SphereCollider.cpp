/*
 * Supplies a collider's sphere shape, reporting a shape change only when the radius really
 * differs.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/ComponentRegistry.h"  // Reflector::Base

namespace eng {

void SphereCollider::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5. The floor applies after scaling, so a zero scale
    // also gives 1e-4.
    return std::make_unique<btSphereShape>(std::max(m_radius * std::max({scale.x, scale.y, scale.z}), 1e-4f));
}

void SphereCollider::Reflect(Reflector& r) {
    r.Base<Collider>()
        .Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("radius", &SphereCollider::GetRadius, &SphereCollider::SetRadius);
}

}  // namespace eng
