/*
 * Generates triangles for a part's shape and appends them to the MeshData given at construction.
 * Add stores the part and transform, then runs one shape method, which describes its faces in a
 * unit box centred on the origin. Those faces pass through Quad or Tri, and Tri calls Place to
 * deform and position the points, then settles winding and normal. Shape methods therefore need
 * not care about corner direction, only about giving a point that lies behind the face.
 */
#include "tools/modelgen/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace korvane_modelgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A fixed hash: the same vertex always gets the same bump, so the output never changes.
float Hash(glm::vec3 p) {
    // Coordinates are rounded to thousandths, so 0.5257 enters as 526. The multiplications
    // overflow on purpose: unsigned arithmetic wraps in a defined way. The remainder below runs
    // from 0 to 10006, hence the divisor.
    const auto q = [](float v) { return static_cast<long long>(std::lround(v * 1000.f)); };
    unsigned long long h = 1469598103934665603ull;
    for (long long v : {q(p.x), q(p.y), q(p.z)}) {
        h ^= static_cast<unsigned long long>(v);
        h *= 1099511628211ull;
    }
    return static_cast<float>(h % 10007ull) / 10006.f;  // [0, 1]
}

}  // namespace

void MeshBuilder::Add(const Part& part, const glm::mat4& transform) {
    // Only the address is kept, so the part must live until Add returns. The shape methods read it
    // and m_transform, so both are set before the switch.
    m_part = &part;
    m_transform = transform;
    switch (part.shape) {
        case Shape::Box: Box(); break;
        case Shape::Bevel: Bevel(); break;
        case Shape::Cylinder: Cylinder(false); break;
        case Shape::Wheel: Cylinder(true); break;
        case Shape::Cone: Cone(); break;
        case Shape::Sphere: Sphere(); break;
        case Shape::Wedge: Wedge(); break;
        case Shape::Ring: Ring(); break;
    }
}

glm::vec3 MeshBuilder::Place(glm::vec3 p) const {
    // Taper scales x and z about the axis, then shear shifts them by an amount the taper does not
    // scale. With taper[0] = 0.5 and no shear, x = 0.5 at half height (t = 0.5) becomes 0.5 * 0.75
    // = 0.375; the bottom stays put.
    const float t = std::clamp(p.y + 0.5f, 0.f, 1.f);  // 0 at the bottom face, 1 at the top
    p.x = p.x * (1.f + (m_part->taper[0] - 1.f) * t) + m_part->shear[0] * t;
    p.z = p.z * (1.f + (m_part->taper[1] - 1.f) * t) + m_part->shear[1] * t;
    return glm::vec3(m_transform * glm::vec4(p, 1.f));
}

void MeshBuilder::Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    a = Place(a), b = Place(b), c = Place(c);
    // The inside point takes the same path as the corners, so it is compared with them in the same
    // space.
    const glm::vec3 in = Place(inside);
    // The engine's face normal is Cross(b - a, c - a) (glm's cross is the same formula).
    glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The length is twice the triangle's area. Writing the test as a negation also drops NaN,
    // which would fail a plain "<=" and get through.
    if (!(length > 1e-9f)) return;  // degenerate (a cone's apex, a taper to a point)
    n /= length;
    // The normal must point from the inside point towards the face's centre. If it does not, for
    // example after a mirroring transform, swapping two corners reverses the winding, and the
    // normal is negated to match.
    if (glm::dot(n, (a + b + c) / 3.f - in) < 0) {
        std::swap(b, c);
        n = -n;
    }
    // The three arrays grow together, three entries per triangle; GltfWriter relies on both when
    // it walks them.
    for (const glm::vec3& p : {a, b, c}) {
        m_out.positions.push_back(p);
        m_out.normals.push_back(n);
        m_out.colors.push_back(m_part->color);
    }
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside) {
    // The corners must follow the outline, in either direction, since the split runs along a-c.
    // Each half gets its own normal, so a quad bent by the taper shows two facets.
    Tri(a, b, c, inside);
    Tri(a, c, d, inside);
}

void MeshBuilder::Box() {
    const glm::vec3 o(0.f);
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-0.5f, 0.5f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<glm::vec3, 4> q;
            const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (int k = 0; k < 4; ++k) {
                q[k][axis] = s;
                q[k][u] = corners[k][0];
                q[k][v] = corners[k][1];
            }
            Quad(q[0], q[1], q[2], q[3], o);
        }
}

void MeshBuilder::Bevel() {
    // The bevel is an absolute size: per axis it is a different fraction of the unit box.
    glm::vec3 in;  // inset half-extent per axis
    for (int a = 0; a < 3; ++a) {
        // With size 2 and bevel 0.1 the fraction is 0.05 and the inset 0.45. The floor on size
        // avoids dividing by zero, and the 0.49 cap keeps faces at least 0.01 from the middle when
        // the bevel is too large.
        const float size = std::max(m_part->size[a], 1e-6f);
        in[a] = 0.5f - std::min(m_part->bevel / size, 0.49f);
    }
    const glm::vec3 o(0.f);
    const float signs[2] = {-1.f, 1.f};
    // Faces: the inset rectangle on each side.
    for (int axis = 0; axis < 3; ++axis)
        for (float s : signs) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<glm::vec3, 4> q;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                q[k][axis] = 0.5f * s;
                q[k][u] = corners[k][0] * in[u];
                q[k][v] = corners[k][1] * in[v];
            }
            Quad(q[0], q[1], q[2], q[3], o);
        }
    // Edges: a strip between each pair of neighbouring faces.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            // The axis along which the edge runs: for a = 0 and b = 2 it is 1.
            const int c = 3 - a - b;
            for (float sa : signs)
                for (float sb : signs) {
                    glm::vec3 p[4];
                    for (int k = 0; k < 4; ++k) {
                        // Points 0 and 1 lie on a's face and 2 and 3 on b's, with sc ordered so
                        // that they follow the outline. With bevel 0 the two pairs coincide, and
                        // Tri drops the strip.
                        const bool onA = k < 2;
                        const float sc = (k == 0 || k == 3) ? -1.f : 1.f;
                        p[k][a] = onA ? 0.5f * sa : in[a] * sa;
                        p[k][b] = onA ? in[b] * sb : 0.5f * sb;
                        p[k][c] = in[c] * sc;
                    }
                    Quad(p[0], p[1], p[2], p[3], o);
                }
        }
    // Corners: a triangle where three edges meet.
    for (float sx : signs)
        for (float sy : signs)
            for (float sz : signs) {
                const glm::vec3 s(sx, sy, sz);
                glm::vec3 p[3];
                for (int k = 0; k < 3; ++k) {
                    // Point k lies on the face of axis k and is inset along the other two, so it
                    // coincides with that face's corner and leaves no gap.
                    p[k] = in * s;
                    p[k][k] = 0.5f * s[k];
                }
                Tri(p[0], p[1], p[2], o);
            }
}

void MeshBuilder::Cylinder(bool alongX) {
    const int n = m_part->segments;
    auto at = [&](int i, float y) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 p(0.5f * std::sin(a), y, 0.5f * std::cos(a));
        // Swapping x and y lays the axis along x, but Place still tapers along y, which for a
        // wheel runs across the disc.
        return alongX ? glm::vec3(p.y, p.x, p.z) : p;
    };
    const glm::vec3 o(0.f);
    const glm::vec3 top = alongX ? glm::vec3(0.5f, 0, 0) : glm::vec3(0, 0.5f, 0);
    for (int i = 0; i < n; ++i) {
        Quad(at(i, -0.5f), at(i + 1, -0.5f), at(i + 1, 0.5f), at(i, 0.5f), o);
        Tri(top, at(i, 0.5f), at(i + 1, 0.5f), o);
        Tri(-top, at(i, -0.5f), at(i + 1, -0.5f), o);
    }
}

void MeshBuilder::Cone() {
    const int n = m_part->segments;
    auto at = [&](int i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        return glm::vec3(0.5f * std::sin(a), -0.5f, 0.5f * std::cos(a));
    };
    // The inside point sits a quarter of the height above the base, between the base and the
    // sloping sides.
    const glm::vec3 o(0.f, -0.25f, 0.f), apex(0, 0.5f, 0), base(0, -0.5f, 0);
    for (int i = 0; i < n; ++i) {
        Tri(apex, at(i), at(i + 1), o);
        Tri(base, at(i), at(i + 1), o);
    }
}

void MeshBuilder::Sphere() {
    // An icosahedron, each face split `detail` times, pushed out to the sphere (and bumped).
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (auto& p : v) p = glm::normalize(p);
    // Each pass makes four faces of one, so detail 0, 1 and 2 give 20, 80 and 320 triangles.
    for (int d = 0; d < m_part->detail; ++d) {
        std::map<std::pair<int, int>, int> mids;
        auto mid = [&](int a, int b) {
            // Ordering the pair lets both faces on an edge find the same midpoint. The key holds
            // references to a and b, so it must not outlive this call.
            const auto key = std::minmax(a, b);
            if (const auto it = mids.find(key); it != mids.end()) return it->second;
            v.push_back(glm::normalize(v[static_cast<std::size_t>(a)] + v[static_cast<std::size_t>(b)]));
            return mids[key] = static_cast<int>(v.size() - 1);
        };
        std::vector<std::array<int, 3>> next;
        for (const auto& f : faces) {
            const int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    // Bumps only push inwards: jitter 0.3 gives radii from 0.35 to 0.5. Each shared vertex moves
    // once, before the faces copy it, so neighbours still meet.
    for (auto& p : v) p *= 0.5f * (1.f - m_part->jitter * Hash(p));
    const glm::vec3 o(0.f);
    for (const auto& f : faces)
        Tri(v[static_cast<std::size_t>(f[0])], v[static_cast<std::size_t>(f[1])], v[static_cast<std::size_t>(f[2])], o);
}

void MeshBuilder::Wedge() {
    const glm::vec3 a(-0.5f, -0.5f, -0.5f), b(-0.5f, -0.5f, 0.5f), c(-0.5f, 0.5f, -0.5f);
    const glm::vec3 x(1, 0, 0);
    // The origin would not do here, because it lies on the slope's plane (y + z = 0) and Tri could
    // not tell front from back.
    const glm::vec3 o(0.f, -1.f / 6.f, -1.f / 6.f);  // the prism's centroid
    Tri(a, b, c, o);
    Tri(a + x, b + x, c + x, o);
    Quad(a, b, b + x, a + x, o);  // bottom
    Quad(a, c, c + x, a + x, o);  // back
    Quad(b, c, c + x, b + x, o);  // slope
}

void MeshBuilder::Ring() {
    const int n = m_part->segments, m = m_part->sides;
    // Makes the outer radius exactly 0.5: thickness 0.1 puts the tube's centre at 0.4, and the
    // ring spans 0.3 to 0.5.
    const float r = m_part->thickness, big = 0.5f - r;
    auto at = [&](int i, int j) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float b = 2.f * kPi * static_cast<float>(j) / static_cast<float>(m);
        const float radius = big + r * std::cos(b);
        return glm::vec3(radius * std::sin(a), r * std::sin(b), radius * std::cos(a));
    };
    for (int i = 0; i < n; ++i) {
        // Behind each face: the centre of the tube between its two rings of vertices.
        const float a = 2.f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        // The ring's own centre would turn the faces around the hole the wrong way, as they look
        // towards it.
        const glm::vec3 tube(big * std::sin(a), 0, big * std::cos(a));
        for (int j = 0; j < m; ++j) Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), tube);
    }
}

}  // namespace korvane_modelgen
