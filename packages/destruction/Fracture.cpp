/*
 * Cuts a triangle mesh into Voronoi cells and returns each non-empty cell as a mesh with its
 * volume and centroid. Split groups the triangles into solids, scatters seed points, and for each
 * seed clips a copy of each solid by the plane halfway to every other seed; MakeChunk turns what
 * is left into a mesh. Closing the cuts depends on exact float equality: SolidsOf gives welded
 * corners one position and Crossing gives both faces of an edge the same point, so Caps can chain
 * edges by comparing them. Winding is kept throughout, because normals and the sign of volumes
 * come from it.
 */
#include "packages/destruction/Fracture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numeric>
#include <tuple>

#include "engine/core/Bounds.h"
#include "engine/core/Random.h"

namespace pkg {

namespace {

using eng::Vector3;

// Corners in winding order. A triangle clipped by planes stays convex, which is what lets
// MakeChunk fan it out from its first corner.
struct Polygon {
    std::vector<Vector3> points;
    eng::Color color;
};

struct Solid {
    std::vector<Polygon> faces;
    eng::Color capColor;
};

// Keeps the side where Dot(normal, x) <= offset.
struct Plane {
    // Unit length as Split builds it, so Distance is a true length and can be compared with eps.
    Vector3 normal;
    float offset = 0.f;
    float Distance(Vector3 p) const { return Vector3::Dot(normal, p) - offset; }
};

bool Less(Vector3 a, Vector3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }

// The point where edge a-b crosses the plane, from the endpoints in a fixed order so that both
// faces sharing the edge get the same bits.
Vector3 Crossing(Vector3 a, float da, Vector3 b, float db) {
    if (Less(b, a)) {
        std::swap(a, b);
        std::swap(da, db);
    }
    // Callers pass distances of opposite sign, so the divisor is not zero. With da = -1 and db =
    // 3, t = -1 / -4 = 0.25, a quarter of the way from a to b.
    const float t = da / (da - db);
    return a + (b - a) * t;
}

// Turns a corner into a map key: the position rounded to a grid of the weld size, plus the colour
// in 8-bit channels. With a cell of 0.01, x = 1.234 and x = 1.2349 both round to 123 and meet;
// corners of different colour do not, even at the same place.
class Welder {
public:
    explicit Welder(float cell) : m_scale(1.f / cell) {}
    using Key = std::tuple<long long, long long, long long, int>;
    Key KeyOf(Vector3 p, const eng::Color& c) const {
        const int colour = static_cast<int>(std::lround(c.r * 255)) << 24 | static_cast<int>(std::lround(c.g * 255)) << 16 |
                           static_cast<int>(std::lround(c.b * 255)) << 8 | static_cast<int>(std::lround(c.a * 255));
        return {std::llround(p.x * m_scale), std::llround(p.y * m_scale), std::llround(p.z * m_scale), colour};
    }

private:
    float m_scale;
};

// Union-find lookup that shortens the path as it climbs, so repeated lookups stay cheap. A root is
// an entry that is its own parent.
int Root(std::vector<int>& parent, int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

// Triangles joined through shared corners of one colour form one solid.
std::vector<Solid> SolidsOf(const std::vector<Fracture::Triangle>& triangles, float weld) {
    const Welder welder(weld);
    std::vector<int> parent(triangles.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Corners that weld together take the first one's exact position, so that faces sharing
    // an edge cut it at the very same point.
    std::map<Welder::Key, std::pair<int, Vector3>> firstUse;
    std::vector<Fracture::Triangle> welded = triangles;
    for (std::size_t t = 0; t < welded.size(); ++t) {
        Fracture::Triangle& tri = welded[t];
        for (Vector3* p : {&tri.a, &tri.b, &tri.c}) {
            // For a known key, emplace leaves the entry as it is and returns it, so `it` holds the
            // first triangle that used this corner and its position; the two triangles' groups are
            // then joined.
            auto [it, added] = firstUse.emplace(welder.KeyOf(*p, tri.color), std::pair{static_cast<int>(t), *p});
            if (added) continue;
            parent[Root(parent, static_cast<int>(t))] = Root(parent, it->second.first);
            *p = it->second.second;
        }
    }
    std::map<int, std::size_t> solidOfRoot;
    std::vector<Solid> solids;
    // A second pass, since groups are final only after all corners have been joined. Solids come
    // out in the order of their first triangle, which keeps the result repeatable.
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const int root = Root(parent, static_cast<int>(t));
        auto [it, added] = solidOfRoot.emplace(root, solids.size());
        const Fracture::Triangle& tri = welded[t];
        if (added) {
            const eng::Color& c = tri.color;
            // Cut surfaces are drawn at 72% of the colour of the solid's first triangle, with
            // alpha unchanged: a red of 1.0 becomes 0.72.
            solids.push_back({{}, eng::Color{c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a}});
        }
        solids[it->second].faces.push_back({{tri.a, tri.b, tri.c}, tri.color});
    }
    return solids;
}

// Compares exactly on purpose: points that should coincide were given identical bits beforehand,
// and a tolerance could join the wrong edges.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The polygons closing a cut, chained from the kept faces' edges that lie in the plane, each
// taken the other way round: the caps then meet the faces edge for edge, and face out of the
// kept side. A convex solid gives one loop; a chain that does not close is dropped.
std::vector<std::vector<Vector3>> Caps(const std::vector<std::pair<Vector3, Vector3>>& cutEdges) {
    std::vector<std::pair<Vector3, Vector3>> edges;
    for (const auto& [from, to] : cutEdges) edges.emplace_back(to, from);
    std::vector<bool> used(edges.size(), false);
    std::vector<std::vector<Vector3>> loops;
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::vector<Vector3> loop{edges[first].first};
        Vector3 at = edges[first].second;
        bool closed = false;
        // The bound is just enough for a loop using all edges. With three edges, two passes add
        // the second and third corners and the third pass finds the start again; the start is not
        // repeated in the loop.
        for (std::size_t guard = 0; guard < edges.size(); ++guard) {
            if (Same(at, loop.front())) {
                closed = true;
                break;
            }
            loop.push_back(at);
            std::size_t next = edges.size();
            for (std::size_t k = 0; k < edges.size(); ++k)
                if (!used[k] && Same(edges[k].first, at)) {
                    next = k;
                    break;
                }
            if (next == edges.size()) break;
            used[next] = true;
            at = edges[next].second;
        }
        if (closed && loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// Cuts the solid down to the kept side of the plane and caps the opening.
void Clip(Solid& solid, const Plane& plane, float eps) {
    // Points within eps of the plane count as lying on it, neither in nor out. A solid that merely
    // touches the plane from the kept side is therefore left alone, and one that merely touches it
    // from the other side vanishes.
    bool anyOut = false, anyIn = false;
    for (const Polygon& face : solid.faces)
        for (Vector3 p : face.points) {
            const float d = plane.Distance(p);
            anyOut |= d > eps;
            anyIn |= d < -eps;
        }
    if (!anyOut) return;
    if (!anyIn) {
        solid.faces.clear();
        return;
    }
    std::vector<Polygon> kept;
    std::vector<std::pair<Vector3, Vector3>> cutEdges;
    for (const Polygon& face : solid.faces) {
        Polygon piece{{}, face.color};
        std::vector<bool> onPlane;
        const std::size_t n = face.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 a = face.points[i], b = face.points[(i + 1) % n];
            const float da = plane.Distance(a), db = plane.Distance(b);
            if (da <= eps) {
                piece.points.push_back(a);
                onPlane.push_back(da >= -eps);
            }
            // A crossing is added only when the ends lie clearly on opposite sides; an end on the
            // plane was already kept as a corner. Distances -1, -1, 2 give four points: the two
            // inner corners, then two crossings, whose shared edge goes to cutEdges.
            if ((da < -eps && db > eps) || (da > eps && db < -eps)) {
                piece.points.push_back(Crossing(a, da, b, db));
                onPlane.push_back(true);
            }
        }
        const std::size_t m = piece.points.size();
        // Such a face reaches the kept side only at a corner or along an edge and has no area
        // there.
        if (m < 3) continue;
        // A face lying in the plane itself leaves no opening to close.
        if (std::find(onPlane.begin(), onPlane.end(), false) != onPlane.end())
            for (std::size_t i = 0; i < m; ++i) {
                const Vector3 p = piece.points[i], q = piece.points[(i + 1) % m];
                if (onPlane[i] && onPlane[(i + 1) % m] && !Same(p, q)) cutEdges.emplace_back(p, q);
            }
        kept.push_back(std::move(piece));
    }
    for (std::vector<Vector3>& cap : Caps(cutEdges)) kept.push_back({std::move(cap), solid.capColor});
    solid.faces = std::move(kept);
}

// Seeds on a jittered grid over the bounds, as many cells along each axis as its length
// deserves, `count` of them picked at random.
std::vector<Vector3> Seeds(const eng::Bounds& bounds, int count, std::uint32_t seed) {
    eng::RandomSource random(seed);
    // The floor keeps flat models from giving cells of zero width, which would let seeds coincide
    // along that axis.
    const Vector3 size = Vector3::Max(bounds.Size(), Vector3{1e-3f, 1e-3f, 1e-3f});
    int n[3] = {1, 1, 1};
    const float length[3] = {size.x, size.y, size.z};
    // Each round splits the axis whose cells are longest, the earlier axis winning ties. For a
    // size of 4 x 1 x 1 and count 8 the grid grows to 5 x 2 x 1, so 8 of its 10 cells are used.
    while (n[0] * n[1] * n[2] < count) {
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (length[k] / static_cast<float>(n[k]) > length[axis] / static_cast<float>(n[axis])) axis = k;
        ++n[axis];
    }
    std::vector<Vector3> seeds;
    const Vector3 min = bounds.Min();
    const Vector3 cell{size.x / static_cast<float>(n[0]), size.y / static_cast<float>(n[1]), size.z / static_cast<float>(n[2])};
    for (int x = 0; x < n[0]; ++x)
        for (int y = 0; y < n[1]; ++y)
            for (int z = 0; z < n[2]; ++z) {
                // Staying within 0.2 to 0.8 keeps seeds of neighbouring cells at least 0.4 of a
                // cell apart, so no two coincide and each pair has a direction between them. The
                // braces fix the order of the three draws, so one seed repeats the same layout.
                const Vector3 jitter{random.Range(0.2f, 0.8f), random.Range(0.2f, 0.8f), random.Range(0.2f, 0.8f)};
                seeds.push_back(min + Vector3{(static_cast<float>(x) + jitter.x) * cell.x, (static_cast<float>(y) + jitter.y) * cell.y,
                                              (static_cast<float>(z) + jitter.z) * cell.z});
            }
    // A shuffle from the back, so the cut to `count` below is a random choice. It needs the
    // integer Range to leave out its upper bound, as i starts at the size of the list.
    for (std::size_t i = seeds.size(); i > 1; --i) std::swap(seeds[i - 1], seeds[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    seeds.resize(static_cast<std::size_t>(count));
    return seeds;
}

// Needs at least one face of three or more corners, since triangles[0] is read unchecked; Clip
// drops smaller faces and Split skips empty cells.
Fracture::Chunk MakeChunk(const std::vector<Polygon>& faces) {
    std::vector<Fracture::Triangle> triangles;
    for (const Polygon& face : faces)
        for (std::size_t i = 1; i + 1 < face.points.size(); ++i)
            triangles.push_back({face.points[0], face.points[i], face.points[i + 1], face.color});
    Fracture::Chunk chunk;
    Vector3 weighted;
    eng::Bounds bounds{triangles[0].a, {}};
    for (const Fracture::Triangle& t : triangles) {
        // Signed volume of the tetrahedron from the origin to the triangle; over a closed surface
        // the parts outside cancel. Corners (1,0,0), (0,1,0), (0,0,1) give 1/6. Its centroid is
        // the corner sum over 4, as the fourth corner is the origin.
        const float v = Vector3::Dot(t.a, Vector3::Cross(t.b, t.c)) / 6.f;
        chunk.volume += v;
        weighted += (t.a + t.b + t.c) * (v / 4.f);
        for (Vector3 p : {t.a, t.b, t.c}) bounds.Encapsulate(p);
    }
    // Dividing by a tiny or negative volume would throw the centroid far off, so the middle of the
    // bounds stands in.
    chunk.centroid = chunk.volume > 1e-9f ? weighted / chunk.volume : bounds.center;
    auto mesh = std::make_unique<eng::Mesh>("Chunk");
    for (const Fracture::Triangle& t : triangles) {
        const Vector3 normal = Vector3::Cross(t.b - t.a, t.c - t.a).Normalized();
        for (Vector3 p : {t.a, t.b, t.c}) {
            // The index is taken before the vertex is pushed, so it names the one about to be
            // added. Triangles share no vertices, which gives each a flat normal.
            mesh->triangles.push_back(mesh->VertexCount());
            // Relative to the centroid, so whoever places the chunk has to add the centroid back,
            // and the mesh turns about its centre of volume.
            mesh->vertices.push_back(p - chunk.centroid);
            mesh->normals.push_back(normal);
            mesh->colors.push_back(t.color);
        }
    }
    mesh->RecalculateBounds();
    chunk.mesh = std::move(mesh);
    return chunk;
}

}  // namespace

std::vector<Fracture::Triangle> Fracture::TrianglesOf(const eng::Mesh& mesh) {
    std::vector<Triangle> out;
    const bool coloured = mesh.colors.size() == mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(mesh.triangles[i]), b = static_cast<std::size_t>(mesh.triangles[i + 1]),
                   c = static_cast<std::size_t>(mesh.triangles[i + 2]);
        // Negative indices turn into huge values in the cast and are skipped here too; one or two
        // leftover indices at the end are not read.
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
        // A triangle has a single colour, that of its first corner.
        out.push_back({mesh.vertices[a], mesh.vertices[b], mesh.vertices[c], coloured ? mesh.colors[a] : eng::Color::White()});
    }
    return out;
}

std::vector<Fracture::Chunk> Fracture::Split(const std::vector<Triangle>& triangles, int cells, std::uint32_t seed) {
    if (triangles.empty()) return {};
    cells = std::clamp(cells, 1, 64);
    eng::Bounds bounds{triangles[0].a, {}};
    for (const Triangle& t : triangles)
        for (Vector3 p : {t.a, t.b, t.c}) bounds.Encapsulate(p);
    // Tolerances follow the model's diagonal: at 2 units the weld size is 2e-5 and eps 2e-6. The
    // floor keeps the weld size above zero, as Welder divides by it.
    const float scale = std::max(bounds.Size().Magnitude(), 1e-3f);
    const float eps = scale * 1e-6f;
    const std::vector<Solid> solids = SolidsOf(triangles, scale * 1e-5f);
    const std::vector<Vector3> seeds = Seeds(bounds, cells, seed);
    std::vector<Chunk> chunks;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::vector<Polygon> faces;
        // Taken by value, because clipping consumes the solid and the next cell needs it whole.
        for (Solid solid : solids) {
            for (std::size_t j = 0; j < seeds.size() && !solid.faces.empty(); ++j) {
                if (j == i) continue;
                const Vector3 normal = (seeds[j] - seeds[i]).Normalized();
                // The plane halfway between the seeds, facing the other one: seeds at x = 0 and x
                // = 4 give normal (1,0,0) and offset 2, keeping x <= 2.
                Clip(solid, {normal, Vector3::Dot(normal, (seeds[i] + seeds[j]) * 0.5f)}, eps);
            }
            for (Polygon& face : solid.faces) faces.push_back(std::move(face));
        }
        // A cell that holds none of the model yields nothing, so there can be fewer chunks than
        // cells.
        if (!faces.empty()) chunks.push_back(MakeChunk(faces));
    }
    return chunks;
}

// Sums in double, since large parts of opposite sign may cancel. The result is independent of the
// origin only for a closed mesh, and positive when its triangles wind outward.
float Fracture::Volume(const std::vector<Triangle>& triangles) {
    double volume = 0.0;
    for (const Triangle& t : triangles) volume += Vector3::Dot(t.a, Vector3::Cross(t.b, t.c)) / 6.0;
    return static_cast<float>(volume);
}

float Fracture::Volume(const eng::Mesh& mesh) { return Volume(TrianglesOf(mesh)); }

}  // namespace pkg
