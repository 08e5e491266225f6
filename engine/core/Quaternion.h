#pragma once

// Rotations as unit quaternions (Hamilton product, x/y/z vector part, w scalar part).
//
// Euler angles are degrees composed as R = Ry(yaw) · Rx(pitch) · Rz(roll) about fixed axes:
// roll about +z first, then pitch about +x, then yaw about +y. With +y up and +z forward a
// positive yaw turns +z toward +x and a positive pitch turns +z down toward -y.

#include <cmath>
#include <ostream>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"

namespace eng {

/// Rotation value type. Default-constructs to the identity. Functions that build rotations
/// return unit quaternions; q and -q are the same rotation.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    /// Rotation from Euler angles in degrees: Ry(deg.y) · Rx(deg.x) · Rz(deg.z).
    static Quaternion Euler(Vector3 deg);
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) { return Euler(Vector3{xDeg, yDeg, zDeg}); }
    /// Euler angles in degrees, each in [0, 360), with Euler(q.EulerAngles()) == q. Pitch is read in
    /// [-90, 90] (stored as [0, 90] ∪ [270, 360)); at pitch ±90 the whole turn goes into yaw, roll 0.
    Vector3 EulerAngles() const;

    /// Turn of deg degrees about axis (any length; a ~zero axis gives the identity).
    static Quaternion AngleAxis(float deg, Vector3 axis);
    /// Splits a rotation into its angle in degrees, [0, 180], and unit axis (+x for the identity).
    void ToAngleAxis(float& deg, Vector3& axis) const;
    /// Rotation whose +z is forward and whose +y is as close to up as possible. A ~zero forward
    /// gives the identity; a forward parallel to up keeps +x along the world right where it can.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Same as LookRotation: what setting an object's forward does.
    static Quaternion LookAlong(Vector3 forward, Vector3 up = Vector3::Up()) { return LookRotation(forward, up); }
    /// Shortest rotation taking direction from onto direction to (identity if either is ~zero).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees, [0, 180], of the rotation taking a to b.
    static float Angle(Quaternion a, Quaternion b);
    /// Normalised linear blend along the shortest way; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Spherical blend along the shortest way (constant angular speed); t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns from toward to by at most maxDeg degrees (never past to).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDeg);
    /// Inverse rotation (the conjugate, divided by the squared norm).
    static Quaternion Inverse(Quaternion q);
    Quaternion Inverse() const { return Inverse(*this); }

    /// Unit quaternion in the same direction, or the identity when the norm is ~zero.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    /// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    /// Rotates v (assumes a unit quaternion).
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    /// Approximate: the same rotation within float noise, i.e. |Dot(a, b)| > 1 - 1e-6 (so q == -q).
    bool operator==(Quaternion b) const { return std::fabs(Dot(*this, b)) > 1.f - 1e-6f; }
    bool operator!=(Quaternion b) const { return !(*this == b); }

    glm::quat ToGlm() const {
        glm::quat q;
        q.x = x, q.y = y, q.z = z, q.w = w;
        return q;
    }
    static Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
};

inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace eng
