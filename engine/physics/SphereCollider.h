#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// Sphere; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    /// Metres before scale. [Limit: > 0; smaller values are clamped to 1e-4]
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);

    static void Reflect(Reflector& r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;

private:
    float m_radius = 0.5f;
};

}  // namespace eng
