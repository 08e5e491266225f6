#pragma once
#include "engine/core/Vector3.h"

namespace eng {

class Collider;
class RigidBody;

/// What a behaviour learns about a collision contact (OnCollisionEnter/Exit). The pointers are
/// valid for the duration of the callback only.
struct Collision {
    Collider* collider = nullptr;  ///< the other side's collider
    RigidBody* body = nullptr;     ///< the other side's attached body; null for static geometry
    /// This side's velocity minus the other side's, in m/s, as they met (enter) or parted (exit).
    Vector3 relativeVelocity;
    /// A world-space point of the contact (the last one known, for an exit).
    Vector3 point;
};

}  // namespace eng
