#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// Capsule along a local axis: a cylinder with hemispherical caps.
class CapsuleCollider : public Collider {
public:
    /// Metres before scale (the larger of the two cross-axis scales applies).
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius);
    /// Total length including both caps, metres before the axis scale; a height below twice
    /// the radius gives a sphere.
    float GetHeight() const { return m_height; }
    void SetHeight(float height);
    /// Axis: 0 = X, 1 = Y, 2 = Z. Other values are refused with an error.
    int GetDirection() const { return m_direction; }
    void SetDirection(int direction);

    static void Reflect(Reflector& r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;

private:
    float m_radius = 0.5f;
    float m_height = 2.f;
    int m_direction = 1;
};

}  // namespace eng
