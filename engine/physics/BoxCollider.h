#pragma once
#include "engine/physics/Collider.h"

namespace eng {

/// Axis-aligned box in the object's local space.
class BoxCollider : public Collider {
public:
    /// Full extents in metres (before the object's scale); negative values count as positive.
    Vector3 GetSize() const { return m_size; }
    void SetSize(Vector3 size);

    static void Reflect(Reflector& r);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) override;

private:
    Vector3 m_size{1.f, 1.f, 1.f};
};

}  // namespace eng
