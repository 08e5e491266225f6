#pragma once

// 4x4 transform matrices, column-major (m[col][row]), acting on column vectors: p' = M · p.
// So A * B applies B first. TRS(p, r, s) = Translate(p) · Rotate(r) · Scale(s).
//
// Camera convention (left-handed, matching the world axes): view space looks down +z with +y up
// and +x right. Perspective and Ortho map it to OpenGL clip space: x, y, z in [-w, w] with
// w = +z_view for perspective (so a point in front of the camera has w > 0); after the divide,
// NDC x right, y up, z = -1 at the near plane and +1 at the far plane.

#include <ostream>

#include <glm/mat4x4.hpp>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace eng {

/// Affine or projective 4x4 matrix. Default-constructs to the identity.
struct Matrix4x4 {
    glm::mat4 m{1.0f};  ///< storage, m[column][row]

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero() { return {glm::mat4(0.0f)}; }
    /// Translate(pos) · Rotate(rot) · Scale(scale).
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rot);
    static Matrix4x4 Scale(Vector3 scale);
    /// [Units: fovDeg = vertical field of view in degrees; aspect = width / height]
    /// [Limit: 0 < nearPlane < farPlane]
    static Matrix4x4 Perspective(float fovDeg, float aspect, float nearPlane, float farPlane);
    /// Orthographic box in view space (z from nearPlane to farPlane along +z).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float Get(int row, int col) const { return m[col][row]; }
    void Set(int row, int col, float v) { m[col][row] = v; }
    Vector4 GetColumn(int col) const { return Vector4::FromGlm(m[col]); }
    void SetColumn(int col, Vector4 v) { m[col] = v.ToGlm(); }
    Vector4 GetRow(int row) const { return {m[0][row], m[1][row], m[2][row], m[3][row]}; }
    /// Translation part (the fourth column).
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }

    Matrix4x4 operator*(const Matrix4x4& o) const { return {m * o.m}; }
    Vector4 operator*(Vector4 v) const { return Vector4::FromGlm(m * v.ToGlm()); }
    /// Transforms a point with the full matrix and divides by w (no divide when w == 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Transforms a point by the affine part only (faster; ignores the bottom row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Transforms a direction: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    /// Exact comparison of all sixteen entries.
    bool operator==(const Matrix4x4& o) const { return m == o.m; }
    bool operator!=(const Matrix4x4& o) const { return m != o.m; }
};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);

}  // namespace eng
