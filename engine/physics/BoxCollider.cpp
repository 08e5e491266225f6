/*
 * Turns a full size and a scale into a Bullet box. Setting a new size only marks the shape stale
 * through ShapeChanged; CreateShape reads the size when the shape is next built.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/ComponentRegistry.h"  // Reflector::Base
#include "engine/physics/BulletMath.h"

namespace eng {

void BoxCollider::SetSize(Vector3 size) {
    if (m_size == size) return;
    m_size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) {
    // Bullet takes half extents: a size of -2 at scale 3 gives 2 * 3 * 0.5 = 3. The floor keeps a
    // zero size from making a box without thickness.
    const Vector3 half{std::max(std::fabs(m_size.x) * scale.x * 0.5f, 1e-4f),
                       std::max(std::fabs(m_size.y) * scale.y * 0.5f, 1e-4f),
                       std::max(std::fabs(m_size.z) * scale.z * 0.5f, 1e-4f)};
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

void BoxCollider::Reflect(Reflector& r) {
    r.Base<Collider>()
        .Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("size", &BoxCollider::GetSize, &BoxCollider::SetSize);
}

}  // namespace eng
