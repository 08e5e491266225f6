/*
 * Builds a Bullet capsule from a radius, a total height and an axis. The setters skip equal values
 * and otherwise mark the shape stale, so CreateShape sees the latest parameters together with the
 * object's scale. The axis is checked both in SetDirection and when read from data, which keeps it
 * within 0 to 2 for the choices made in CreateShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/ReadContext.h"
#include "engine/core/ComponentRegistry.h"  // Reflector::Base

namespace eng {

void CapsuleCollider::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (m_height == height) return;
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        spdlog::error("CapsuleCollider on '{}': direction {} is not 0 (X), 1 (Y) or 2 (Z); keeping {}", GetName(),
                      direction, m_direction);
        return;
    }
    if (m_direction == direction) return;
    m_direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) {
    // With axis Y and scale (1, 3, 2), the length scales by 3 and the radius by max(1, 2) = 2,
    // since a Bullet capsule has a round cross-section and can't take two different scales.
    const float axisScale = m_direction == 0 ? scale.x : m_direction == 1 ? scale.y : scale.z;
    const float crossScale = m_direction == 0 ? std::max(scale.y, scale.z)
                             : m_direction == 1 ? std::max(scale.x, scale.z)
                                                : std::max(scale.x, scale.y);
    // Fixed before the cylinder length, which must subtract the caps actually built: radius 0.5
    // and height 2 at the scales above give radius 1 and cylinder 6 - 2 = 4. Where the caps use up
    // the whole height, the cylinder is clamped to 0.
    const float radius = std::max(m_radius * crossScale, 1e-4f);
    // Bullet's capsule takes the length of the cylinder between the caps.
    const float cylinder = std::max(m_height * axisScale - 2.f * radius, 0.f);
    // Bullet's plain capsule lies along Y, so only X and Z need their own classes.
    switch (m_direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void CapsuleCollider::Reflect(Reflector& r) {
    r.Base<Collider>()
        .Property("center", &Collider::GetCenter, &Collider::SetCenter)
        .Property("radius", &CapsuleCollider::GetRadius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::GetHeight, &CapsuleCollider::SetHeight);
    // Read by hand so that a bad axis is reported against the file.
    FieldInfo direction;
    direction.name = "direction";
    // Returning false leaves the collider's axis as it was, because SetDirection runs only after
    // both checks pass.
    direction.read = [](void* self, const nlohmann::json& value, ReadContext& ctx) {
        int axis = 0;
        if (!FieldCodec<int>::Read(value, axis, ctx)) return false;
        if (axis < 0 || axis > 2) {
            ctx.Error(fmt::format("capsule direction {} is not 0 (X), 1 (Y) or 2 (Z)", axis));
            return false;
        }
        // The cast goes through Component first, as the untyped pointer is taken to hold a
        // Component address; write must follow the same path.
        static_cast<CapsuleCollider*>(static_cast<Component*>(self))->SetDirection(axis);
        return true;
    };
    direction.write = [](const void* self, WriteContext& ctx) {
        return FieldCodec<int>::Write(static_cast<const CapsuleCollider*>(static_cast<const Component*>(self))->GetDirection(),
                                      ctx);
    };
    r.Type().fields.push_back(std::move(direction));
}

}  // namespace eng
