/*
 * Generates the built-in low-poly shapes as vertex and index arrays. Each generator adds vertices
 * with their final normals, joins them by index through AddQuad or AddTriangle, and passes the
 * mesh to Finish. Round shapes go through Lathe, which sweeps a profile around the y axis, and
 * Disc, which adds flat caps. Vertices must be added before the triangles that use them, because
 * AddTriangle reads their positions and normals to choose the winding. Shared keeps one lazily
 * built mesh per shape, while Create hands out a fresh one.
 */
#include "engine/core/MeshPrimitives.h"

#include <array>
#include <cmath>

#include "engine/core/HandleTable.h"

namespace eng {

namespace {

// Pushes to three arrays together so they stay the same length, and returns the new vertex's index
// for use in triangles. The normal may be passed at any non-zero length.
int AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n.Normalized());
    m.uv.push_back(uv);
    return static_cast<int>(m.vertices.size()) - 1;
}

// Winds a triangle clockwise seen from the side its vertex normals point to, whatever order
// the generator produced, so each shape's loops need not think about handedness.
void AddTriangle(Mesh& m, int a, int b, int c) {
    // The cross product's length is twice the triangle's area. The cut-off is a small tolerance
    // instead of zero because float sin(pi) is about -8.7e-8, so a ring at a pole is tiny but not
    // exactly a point.
    const Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (face.SqrMagnitude() < 1e-14f) return;  // collapsed at a pole
    // Only the sign of the dot product matters, so the sum needs no averaging. Swapping b and c
    // reverses the winding without changing which vertices are used.
    const Vector3 want = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::Dot(face, want) < 0.f) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// The corners must follow the outline in order, in either direction, since the split runs along a
// to c. Where two neighbouring corners meet at a pole, one half collapses and is dropped while the
// other still closes the shape.
void AddQuad(Mesh& m, int a, int b, int c, int d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// The generators supply exact normals themselves, so only the bounds are left to compute once the
// vertices are complete.
std::unique_ptr<Mesh> Finish(std::unique_ptr<Mesh> m) {
    m->RecalculateBounds();
    return m;
}

// A ring strip around y between two (radius, y) profile points with outward normals.
void Lathe(Mesh& m, int segments, const std::vector<std::array<float, 5>>& profile) {
    // profile entries: radius, y, normal radial part, normal y part, v
    const int rows = static_cast<int>(profile.size());
    // Indices are offset by the current vertex count, so a strip can be appended to a mesh that
    // already has geometry.
    const int base = m.VertexCount();
    for (int r = 0; r < rows; ++r) {
        const auto& p = profile[r];
        // Runs to s == segments on purpose: the last column repeats the first one's position with
        // u = 1 instead of 0, so the texture does not wrap backwards across the seam. `segments`
        // is a divisor and must be positive.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.f * math::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            AddVertex(m, {p[0] * ca, p[1], p[0] * sa}, {p[2] * ca, p[3], p[2] * sa},
                      {static_cast<float>(s) / static_cast<float>(segments), p[4]});
        }
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // Each row holds segments + 1 vertices. With 14 segments, r = 1 and s = 0 give i0 =
            // base + 15 and j0 = base + 30, the vertex directly above it in the profile.
            const int i0 = base + r * (segments + 1) + s, i1 = i0 + 1;
            const int j0 = i0 + segments + 1, j1 = j0 + 1;
            AddQuad(m, i0, i1, j1, j0);
        }
}

// Adds its own centre and rim vertices with a flat normal instead of reusing the side's, which
// keeps the edge between cap and side hard. The sign of normalY also decides which way the
// triangles face.
void Disc(Mesh& m, int segments, float radius, float y, float normalY) {
    const int centre = AddVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    const int first = m.VertexCount();
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * math::PI * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, normalY, 0},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) AddTriangle(m, centre, first + s, first + s + 1);
}

}  // namespace

std::unique_ptr<Mesh> MeshPrimitives::Cube() {
    auto m = std::make_unique<Mesh>("Cube");
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two tangents spanning the face.
        const Vector3 t = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // n and t are perpendicular unit axes, so b has unit length too and the corners lie 0.5
        // from the face centre along each tangent. Four separate vertices per face give 24
        // vertices and 12 triangles.
        const Vector3 b = Vector3::Cross(n, t);
        const Vector3 c = n * 0.5f;
        const int v0 = AddVertex(*m, c - t * 0.5f - b * 0.5f, n, {0, 0});
        const int v1 = AddVertex(*m, c + t * 0.5f - b * 0.5f, n, {1, 0});
        const int v2 = AddVertex(*m, c + t * 0.5f + b * 0.5f, n, {1, 1});
        const int v3 = AddVertex(*m, c - t * 0.5f + b * 0.5f, n, {0, 1});
        AddQuad(*m, v0, v1, v2, v3);
    }
    return Finish(std::move(m));
}

// On a sphere the normal is the direction from the centre, so rad and y serve as the normal and,
// halved, as the position. With 8 rings, r = 4 is the equator: radius 0.5 at y = 0. The defaults
// give 9 rows of 15 vertices and, without the collapsed pole halves, 196 triangles.
std::unique_ptr<Mesh> MeshPrimitives::Sphere(int segments, int rings) {
    auto m = std::make_unique<Mesh>("Sphere");
    std::vector<std::array<float, 5>> profile;
    for (int r = 0; r <= rings; ++r) {
        const float theta = math::PI * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom
        const float rad = std::sin(theta), y = -std::cos(theta);
        profile.push_back({0.5f * rad, 0.5f * y, rad, y, static_cast<float>(r) / static_cast<float>(rings)});
    }
    Lathe(*m, segments, profile);
    return Finish(std::move(m));
}

// Two profile rows with horizontal normals make the smooth side; the caps bring their own
// vertices. With 14 segments that is 30 + 16 + 16 = 62 vertices.
std::unique_ptr<Mesh> MeshPrimitives::Cylinder(int segments) {
    auto m = std::make_unique<Mesh>("Cylinder");
    Lathe(*m, segments, {{0.5f, -1.f, 1.f, 0.f, 0.f}, {0.5f, 1.f, 1.f, 0.f, 1.f}});
    Disc(*m, segments, 0.5f, 1.f, 1.f);
    Disc(*m, segments, 0.5f, -1.f, -1.f);
    return Finish(std::move(m));
}

std::unique_ptr<Mesh> MeshPrimitives::Capsule(int segments, int rings) {
    auto m = std::make_unique<Mesh>("Capsule");
    std::vector<std::array<float, 5>> profile;
    // Each cap gets half the rings, rounded down but at least one, because `half` is a divisor
    // below: 8 rings give 4 per cap, and 1 gives 1.
    const int half = rings / 2 > 0 ? rings / 2 : 1;
    for (int r = 0; r <= half; ++r) {  // bottom cap, pole to equator
        const float theta = 0.5f * math::PI * static_cast<float>(r) / static_cast<float>(half);
        const float rad = std::sin(theta), y = -std::cos(theta);
        profile.push_back({0.5f * rad, -0.5f + 0.5f * y, rad, y, 0.25f * static_cast<float>(r) / static_cast<float>(half)});
    }
    // The equator row is emitted again, now at y = 0.5 instead of -0.5, so Lathe's strip between
    // the two rows forms the straight middle. It spans v from 0.25 to 0.75.
    for (int r = 0; r <= half; ++r) {  // top cap, equator to pole
        const float theta = 0.5f * math::PI * static_cast<float>(r) / static_cast<float>(half);
        const float rad = std::cos(theta), y = std::sin(theta);
        profile.push_back({0.5f * rad, 0.5f + 0.5f * y, rad, y, 0.75f + 0.25f * static_cast<float>(r) / static_cast<float>(half)});
    }
    Lathe(*m, segments, profile);
    return Finish(std::move(m));
}

std::unique_ptr<Mesh> MeshPrimitives::Plane(int cells) {
    auto m = std::make_unique<Mesh>("Plane");
    // Keeps the divisions below valid. More cells only refine the grid; it still spans -5 to 5 on
    // both axes.
    cells = cells < 1 ? 1 : cells;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells), v = static_cast<float>(z) / static_cast<float>(cells);
            AddVertex(*m, {(u - 0.5f) * 10.f, 0.f, (v - 0.5f) * 10.f}, Vector3::Up(), {u, v});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices were added row by row along x, so one step in z is cells + 1 indices. With
            // 10 cells the first quad is 0, 1, 12, 11.
            const int i = z * (cells + 1) + x;
            AddQuad(*m, i, i + 1, i + cells + 2, i + cells + 1);
        }
    return Finish(std::move(m));
}

std::unique_ptr<Mesh> MeshPrimitives::Quad() {
    auto m = std::make_unique<Mesh>("Quad");
    const Vector3 n = Vector3::Back();
    const int a = AddVertex(*m, {-0.5f, -0.5f, 0}, n, {0, 0});
    const int b = AddVertex(*m, {0.5f, -0.5f, 0}, n, {1, 0});
    const int c = AddVertex(*m, {0.5f, 0.5f, 0}, n, {1, 1});
    const int d = AddVertex(*m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddQuad(*m, a, b, c, d);
    return Finish(std::move(m));
}

std::unique_ptr<Mesh> MeshPrimitives::Cone(int segments) {
    auto m = std::make_unique<Mesh>("Cone");
    // Side normals lean up by the slope: for radius 0.5 over height 1 that is (1, 0.5) normalised.
    const float nr = 1.f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
    const int base = m->VertexCount();
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.f * math::PI * static_cast<float>(s) / static_cast<float>(segments);
        // The apex is repeated per segment with the normal at the segment's middle angle, because
        // a single shared apex normal could not match the slope on every side.
        const float am = 2.f * math::PI * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(*m, {0.5f * std::cos(a), 0.f, 0.5f * std::sin(a)}, {nr * std::cos(a), ny, nr * std::sin(a)}, {u, 0});
        AddVertex(*m, {0.f, 1.f, 0.f}, {nr * std::cos(am), ny, nr * std::sin(am)}, {u, 1});
    }
    // Rim and apex vertices alternate, so rim points are at even offsets and apexes at odd ones:
    // the first triangle is 0, 2, 1.
    for (int s = 0; s < segments; ++s) AddTriangle(*m, base + 2 * s, base + 2 * s + 2, base + 2 * s + 1);
    Disc(*m, segments, 0.5f, 0.f, -1.f);
    return Finish(std::move(m));
}

// Builds a new mesh with default detail on each call, owned by the caller. None and values outside
// the enum give null.
std::unique_ptr<Mesh> MeshPrimitives::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Quad: return Quad();
        case PrimitiveType::Cone: return Cone();
        case PrimitiveType::None: break;
    }
    return nullptr;
}

const Mesh* MeshPrimitives::Shared(PrimitiveType type) {
    // Built on first use and kept until exit. The handle table is made to exist before the
    // array, so it is destroyed after the meshes that hold slots in it.
    static std::array<std::unique_ptr<Mesh>, 8> shared = [] {
        HandleTable::Instance();
        return std::array<std::unique_ptr<Mesh>, 8>{};
    }();
    const auto index = static_cast<std::size_t>(type);
    // The enum value is the slot number, so the array size of 8 must grow with the enum; a type
    // beyond it gets null here instead of reading past the end.
    if (type == PrimitiveType::None || index >= shared.size()) return nullptr;
    if (!shared[index]) shared[index] = Create(type);
    return shared[index].get();
}

// Matching is exact and case-sensitive. On failure `out` is left untouched, and "None" counts as a
// success, so the return value is what tells an unknown name from None.
bool MeshPrimitives::TryParse(std::string_view name, PrimitiveType& out) {
    constexpr std::pair<std::string_view, PrimitiveType> names[] = {
        {"None", PrimitiveType::None},         {"Cube", PrimitiveType::Cube},       {"Sphere", PrimitiveType::Sphere},
        {"Cylinder", PrimitiveType::Cylinder}, {"Capsule", PrimitiveType::Capsule}, {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},         {"Cone", PrimitiveType::Cone}};
    for (const auto& [n, t] : names)
        if (n == name) {
            out = t;
            return true;
        }
    return false;
}

}  // namespace eng
