/*
 * Builds and applies 4x4 transforms on top of glm. The factories return new matrices, with
 * rotations normalised first so that a drifted quaternion adds no scale. The Multiply methods
 * differ in how much of the matrix they use: all of it with a divide, the affine part, or the
 * upper 3x3.
 */
#include "engine/core/Matrix4x4.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace eng {

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    glm::mat4 r = glm::mat4_cast(rot.Normalized().ToGlm());
    // Scaling the columns of the rotation equals Rotate · Scale without a full multiply: with
    // scale.x = 2, a local x of 1 ends up 2 units along the rotated x axis.
    r[0] *= scale.x;
    r[1] *= scale.y;
    r[2] *= scale.z;
    r[3] = glm::vec4(pos.x, pos.y, pos.z, 1.f);
    return {r};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) { return {glm::translate(glm::mat4(1.f), offset.ToGlm())}; }

Matrix4x4 Matrix4x4::Rotate(Quaternion rot) { return {glm::mat4_cast(rot.Normalized().ToGlm())}; }

Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return {glm::scale(glm::mat4(1.f), scale.ToGlm())}; }

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float nearPlane, float farPlane) {
    // LH_NO means left-handed with depth from -1 to 1. glm expects radians, so 90 degrees goes in
    // as about 1.571.
    return {glm::perspectiveLH_NO(fovDeg * math::Deg2Rad, aspect, nearPlane, farPlane)};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return {glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.f);
    return r.w != 0.f ? Vector3{r.x / r.w, r.y / r.w, r.z / r.w} : Vector3{r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

// The matrix must be invertible: glm divides by the determinant without checking it, so a zero
// scale gives no usable result.
Matrix4x4 Matrix4x4::Inverse() const { return {glm::inverse(m)}; }

Matrix4x4 Matrix4x4::Transpose() const { return {glm::transpose(m)}; }

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat) {
    for (int row = 0; row < 4; ++row) {
        os << (row == 0 ? "[" : " ");
        // Get takes the row first, so the text reads in the usual row layout although storage is
        // by column.
        for (int col = 0; col < 4; ++col) os << mat.Get(row, col) << (col < 3 ? ", " : "");
        os << (row == 3 ? "]" : "\n");
    }
    return os;
}

}  // namespace eng
