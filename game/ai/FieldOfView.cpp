/*
 * Answers two questions from the same eye position: which targets are visible, and what shape the
 * visible area has. The search is scheduled and fills visibleTargets; the fan is decided in
 * LateUpdate and ends in BuildMesh, whichever path chose its points. For the fan, GatherObstacles
 * must run first, because CastInSectors relies on the sectors it leaves behind. The flags m_drawn
 * and showDefaultFOV record which fan the mesh now holds, so each path resets the other's flag
 * when it takes over.
 */
#include "game/ai/FieldOfView.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Reflector.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Korvane {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr const char* kSearchTag = "FieldOfView.FindTargets";
// Widens each obstacle's sector, so rounding never skips a ray that grazes its bounds.
constexpr float kSectorMarginDegrees = 0.5f;

// fmod keeps the sign of its input, so negative results are lifted by a turn: -30 becomes 330, and
// 370 becomes 10.
float Wrap360(float degrees) {
    const float d = std::fmod(degrees, 360.f);
    return d < 0.f ? d + 360.f : d;
}

/// Yaw of a ground-plane offset, as DirFromAngle measures it (0 along +z, 90 along +x).
float YawOf(float dx, float dz) { return std::atan2(dx, dz) * kRadToDeg; }

// Halves the gap between two neighbouring rays that saw different things. Each probe is compared
// with the original min ray, not the moving bound, so the min side keeps meaning "sees what the
// first ray saw". A side that no probe landed on keeps a zero point, which DrawFieldOfView takes
// as "none". Rays 2 degrees apart are narrowed to 0.125 degrees after 4 iterations.
template <class Cast>
FieldOfView::EdgeInfo Bisect(const FieldOfView::ViewCastInfo& minViewCast, const FieldOfView::ViewCastInfo& maxViewCast,
                             int iterations, float dstThreshold, const Cast& cast) {
    float minAngle = minViewCast.angle;
    float maxAngle = maxViewCast.angle;
    eng::Vector3 minPoint{0.f, 0.f, 0.f};
    eng::Vector3 maxPoint{0.f, 0.f, 0.f};
    for (int i = 0; i < iterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2.f;
        const FieldOfView::ViewCastInfo c = cast(angle);
        const bool sameDistance = std::fabs(minViewCast.dst - c.dst) <= dstThreshold;
        if (c.hit == minViewCast.hit && sameDistance) {
            minAngle = angle;
            minPoint = c.point;
        } else {
            maxAngle = angle;
            maxPoint = c.point;
        }
    }
    return {minPoint, maxPoint};
}

// Exact comparison on purpose strict: a quaternion and its negation are the same rotation but
// count as different here, which costs only one extra rebuild.
bool Same(const eng::Quaternion& a, const eng::Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

// Any setting that shapes the fan has to be compared here, or changing it leaves the old mesh
// standing. The obstacle mask is absent because it acts through the obstacle list, which
// GatherObstacles compares separately.
bool FieldOfView::DrawnFrom::operator==(const DrawnFrom& o) const {
    return position == o.position && Same(rotation, o.rotation) && scale == o.scale && viewRadius == o.viewRadius &&
           viewAngle == o.viewAngle && meshResolution == o.meshResolution && edgeDstThreshold == o.edgeDstThreshold &&
           maskCutawayDst == o.maskCutawayDst && edgeResolveIterations == o.edgeResolveIterations;
}

void FieldOfView::Reflect(eng::Reflector& r) {
    r.Field("viewRadius", &FieldOfView::viewRadius)
        .Field("viewAngle", &FieldOfView::viewAngle)
        .Field("targetMask", &FieldOfView::targetMask)
        .Field("obstacleMask", &FieldOfView::obstacleMask)
        .Field("meshResolution", &FieldOfView::meshResolution)
        .Field("viewMeshFilter", &FieldOfView::viewMeshFilter)
        .Field("edgeResolveIterations", &FieldOfView::edgeResolveIterations)
        .Field("edgeDstThreshold", &FieldOfView::edgeDstThreshold)
        .Field("maskCutawayDst", &FieldOfView::maskCutawayDst);
}

// Sine goes to x and cosine to z, so 0 points along +z and 90 along +x. The result has unit length
// and no height, which keeps view rays level even when the component is tilted.
eng::Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += GetTransform().GetEulerAngles().y;
    const float a = angleInDegrees * kDegToRad;
    return {std::sin(a), 0.f, std::cos(a)};
}

FieldOfView::ViewCastInfo FieldOfView::ViewCast(float globalAngle) const {
    const eng::Vector3 origin = GetTransform().GetPosition();
    const eng::Vector3 dir = DirFromAngle(globalAngle, true);
    eng::RayHit hit;
    if (eng::Physics::Raycast(origin, dir, hit, viewRadius, obstacleMask))
        return {true, hit.point, hit.distance, globalAngle};
    // A miss reports the full radius as its distance, so a hit near the rim and a miss look alike
    // by distance; callers have to compare the hit flag as well.
    return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

bool FieldOfView::Blocked(eng::Vector3 origin, eng::Vector3 dir, float distance) const {
    // With no obstacle in reach, only a target collider whose centre lies beyond the reach can
    // be hidden, and only by something past the reach.
    if (distance <= viewRadius) return false;
    // Casts only the stretch past the rim: with a radius of 10 and a target centre at 12, the ray
    // starts at 10 and runs for 2.
    return eng::Physics::Raycast(origin + dir * viewRadius, dir, distance - viewRadius, obstacleMask);
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    const eng::Transform& self = GetTransform();
    const eng::Vector3 origin = self.GetPosition();
    const eng::Vector3 forward = self.Forward();
    // One overlap finds the candidates and whether any obstacle is in reach: without one, no
    // sight line within the radius can be blocked.
    eng::Physics::OverlapSphere(origin, viewRadius, m_candidates, targetMask | obstacleMask);
    // Layer n is bit n of a mask, so shifting the mask right by the layer leaves the wanted bit
    // lowest.
    bool obstacles = false;
    for (const eng::Collider* collider : m_candidates)
        obstacles = obstacles || ((obstacleMask >> collider->GetGameObject().GetLayer()) & 1u) != 0;
    for (eng::Collider* collider : m_candidates) {
        // The overlap used both masks together, so colliders that are only obstacles have to be
        // dropped here.
        if (((targetMask >> collider->GetGameObject().GetLayer()) & 1u) == 0) continue;
        eng::Transform& target = collider->GetTransform();
        // Distance and direction go to the transform's position, not the collider's surface, so a
        // large collider can overlap the sphere while its distance exceeds viewRadius.
        const eng::Vector3 offset = target.GetPosition() - origin;
        const float distance = offset.Magnitude();
        if (distance <= 0.f) continue;  // standing on the eye: no direction to look along
        const eng::Vector3 dir = offset / distance;
        // The limit is exclusive: a 90 degree cone rejects a target exactly 45 degrees off. The
        // direction keeps its height difference, so a target far above or below can fall outside
        // too.
        if (eng::Vector3::Angle(forward, dir) >= viewAngle * 0.5f) continue;
        if (obstacles ? eng::Physics::Raycast(origin, dir, distance, obstacleMask) : Blocked(origin, dir, distance)) continue;
        visibleTargets.emplace_back(&target);
    }
}

FieldOfView::EdgeInfo FieldOfView::FindEdge(const ViewCastInfo& minViewCast,
                                            const ViewCastInfo& maxViewCast) const {
    return Bisect(minViewCast, maxViewCast, edgeResolveIterations, edgeDstThreshold,
                  [this](float angle) { return ViewCast(angle); });
}

FieldOfView::EdgeInfo FieldOfView::FindEdgeInSectors(const ViewCastInfo& minViewCast,
                                                     const ViewCastInfo& maxViewCast) const {
    return Bisect(minViewCast, maxViewCast, edgeResolveIterations, edgeDstThreshold,
                  [this](float angle) { return CastInSectors(angle); });
}

bool FieldOfView::GatherObstacles() {
    const eng::Transform& self = GetTransform();
    const eng::Vector3 origin = self.GetPosition();
    eng::Physics::OverlapSphere(origin, viewRadius, m_found, obstacleMask);
    m_obstacles.clear();
    // The lists are compared element by element, so the same obstacles returned in another order
    // also cause a rebuild. The stored collider pointers serve only as identities; later steps
    // read the copied bounds.
    for (const eng::Collider* collider : m_found) m_obstacles.push_back({collider, collider->GetBounds()});
    const DrawnFrom from{origin,         self.GetRotation(), self.GetLossyScale(), viewRadius,           viewAngle,
                         meshResolution, edgeDstThreshold,   maskCutawayDst,       edgeResolveIterations};
    if (m_drawn && from == m_drawnFrom && m_obstacles == m_drawnObstacles) return false;
    m_drawn = true;
    m_drawnFrom = from;
    m_drawnObstacles.swap(m_obstacles);

    // View rays are level: an obstacle can only meet them within its yaw range.
    m_sectors.clear();
    for (const ObstacleAt& obstacle : m_drawnObstacles) {
        const eng::Vector3 lo = obstacle.bounds.Min() - origin;
        const eng::Vector3 hi = obstacle.bounds.Max() - origin;
        // Offsets are relative to the eye, so a box wholly above or below height 0 cannot meet a
        // level ray.
        if (lo.y > 0.f || hi.y < 0.f) continue;
        if (lo.x <= 0.f && hi.x >= 0.f && lo.z <= 0.f && hi.z >= 0.f) {
            m_sectors.assign(1, {0.f, 360.f});  // around the eye: every ray may meet it
            break;
        }
        // Corner yaws are measured from the box's centre yaw, so a box across the 180 degree seam
        // stays in one piece. With the middle at 170 and a corner at -170, the sum is -160, wraps
        // to 200, and gives a delta of 20.
        const float middle = YawOf((lo.x + hi.x) * 0.5f, (lo.z + hi.z) * 0.5f);
        float least = 0.f;
        float most = 0.f;
        for (const float x : {lo.x, hi.x}) {
            for (const float z : {lo.z, hi.z}) {
                const float delta = Wrap360(YawOf(x, z) - middle + 180.f) - 180.f;
                least = std::min(least, delta);
                most = std::max(most, delta);
            }
        }
        // The ends may leave the usual yaw range, which is fine because CastInSectors wraps the
        // difference. For a sector from 170 to 195, an angle of -170 gives -340, wraps to 20, and
        // lies within the width of 25.
        m_sectors.push_back({middle + least - kSectorMarginDegrees, middle + most + kSectorMarginDegrees});
    }
    return true;
}

FieldOfView::ViewCastInfo FieldOfView::CastInSectors(float globalAngle) const {
    for (const Sector& sector : m_sectors)
        if (Wrap360(globalAngle - sector.from) <= sector.to - sector.from) return ViewCast(globalAngle);
    // Gives the same result as a ViewCast that misses, so edge finding and the mesh treat skipped
    // and cast rays alike.
    const eng::Vector3 origin = GetTransform().GetPosition();
    return {false, origin + DirFromAngle(globalAngle, true) * viewRadius, viewRadius, globalAngle};
}

// Counts the steps between rays, not the rays: 90 degrees at 0.5 per degree gives 45 steps, and
// the fan loops use 46 rays to include both borders.
int FieldOfView::RayCount() const {
    return static_cast<int>(std::lround(viewAngle * meshResolution));
}

void FieldOfView::DrawFieldOfView() {
    showDefaultFOV = false;
    if (!GatherObstacles()) return;  // the fan drawn last is still what it sees
    const int n = RayCount();
    if (n <= 0) return BuildMesh({});
    const float step = viewAngle / static_cast<float>(n);
    const float yaw = GetTransform().GetEulerAngles().y;
    const eng::Vector3 zero{0.f, 0.f, 0.f};
    m_points.clear();
    ViewCastInfo previous;
    for (int i = 0; i <= n; ++i) {
        // Each angle is computed from the index instead of summed up, so rounding does not build
        // up across the fan. At yaw 0 a 90 degree cone runs from -45 to 45.
        const float angle = yaw - viewAngle * 0.5f + step * static_cast<float>(i);
        const ViewCastInfo cast = CastInSectors(angle);
        if (i > 0) {
            // Two hits at clearly different distances suggest separate surfaces with an edge
            // between them, so the gap is refined just as between a hit and a miss.
            const bool dstJump = std::fabs(previous.dst - cast.dst) > edgeDstThreshold;
            if (previous.hit != cast.hit || (previous.hit && cast.hit && dstJump)) {
                const EdgeInfo edge = FindEdgeInSectors(previous, cast);
                // Edge points go in before the current ray's point, min side first, because
                // BuildMesh joins neighbours and needs them in order of angle.
                if (edge.pointA != zero) m_points.push_back(edge.pointA);
                if (edge.pointB != zero) m_points.push_back(edge.pointB);
            }
        }
        m_points.push_back(cast.point);
        previous = cast;
    }
    BuildMesh(m_points);
}

void FieldOfView::DefaultFieldOfView() {
    // Once built, the plain fan is left alone until the flag is cleared, even if the component
    // turns or its settings change.
    if (showDefaultFOV) return;
    showDefaultFOV = true;
    // The mesh no longer holds the obstacle fan, so the next DrawFieldOfView must rebuild even if
    // nothing has moved.
    m_drawn = false;
    const int n = RayCount();
    m_points.clear();
    if (n > 0) {
        const float step = viewAngle / static_cast<float>(n);
        const float yaw = GetTransform().GetEulerAngles().y;
        const eng::Vector3 origin = GetTransform().GetPosition();
        for (int i = 0; i <= n; ++i)
            m_points.push_back(origin +
                               DirFromAngle(yaw - viewAngle * 0.5f + step * static_cast<float>(i), true) *
                                   viewRadius);
    }
    BuildMesh(m_points);
}

// Turns world points into a triangle fan in local space, with the eye as vertex 0. Before Start
// there is no mesh and the call does nothing; with fewer than two points no triangle is made.
void FieldOfView::BuildMesh(const std::vector<eng::Vector3>& points) {
    if (!m_viewMesh) return;
    eng::Mesh& mesh = *m_viewMesh;
    const eng::Transform& self = GetTransform();
    const eng::Vector3 cutaway = eng::Vector3::Forward() * maskCutawayDst;
    mesh.Clear();
    mesh.vertices.push_back({0.f, 0.f, 0.f});
    // The cutaway shifts the rim along local forward, not along each ray, while the eye vertex
    // stays in place.
    for (const eng::Vector3& p : points) mesh.vertices.push_back(self.InverseTransformPoint(p) + cutaway);
    const int m = static_cast<int>(points.size());
    // Point k is vertex k + 1 because the eye comes first, so the first triangle is 0, 1, 2 and 46
    // points give 45 triangles.
    for (int k = 0; k + 2 <= m; ++k) {
        mesh.triangles.push_back(0);
        mesh.triangles.push_back(k + 1);
        mesh.triangles.push_back(k + 2);
    }
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.MarkModified();
}

bool FieldOfView::IsInView() const {
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return false;
    const eng::Vector3 v = camera->WorldToViewport(GetTransform().GetPosition());
    // The depth test is needed because a point behind the camera can still project into the 0 to 1
    // range.
    return v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f && v.z > 0.f;
}

void FieldOfView::Start() {
    m_viewMesh = std::make_unique<eng::Mesh>("View Mesh");
    // The filter gets a plain pointer while this component keeps ownership of the mesh.
    if (eng::MeshFilter* filter = viewMeshFilter.Get()) filter->SetMesh(m_viewMesh.get());
}

void FieldOfView::OnEnable() {
    showDefaultFOV = false;
    // Cancelling first keeps a repeated enable from leaving two searches running, since a disable
    // may not have ended the old one.
    CancelScheduled(kSearchTag);
    ScheduleRepeating(
        kSearchTag,
        [this] {
            // Scheduled calls outlive a disable; the search belongs to the enabled view only.
            if (!IsActiveAndEnabled()) return;
            if (IsInView())
                FindVisibleTargets();
            else
                DefaultVisibleTargets();
        },
        kSearchDelay, kSearchDelay);
}

void FieldOfView::OnDisable() {
    CancelScheduled(kSearchTag);
    StopAllRoutines();
    // Emptied at once, so readers of the list don't keep acting on targets seen before the
    // disable.
    visibleTargets.clear();
}

bool FieldOfView::IsMeshShown() {
    // Looked up again only when the mesh holder changes: a component search every frame for
    // every cone would cost more than the rest of the check.
    eng::MeshFilter* filter = viewMeshFilter.Get();
    // The null test also forces the branch when holder and filter are both null, so the cached
    // renderer is cleared.
    if (filter != m_rendererHolder.Get() || !filter) {
        m_rendererHolder = filter;
        m_renderer = filter ? filter->GetGameObject().GetComponent<eng::MeshRenderer>() : nullptr;
    }
    const eng::MeshRenderer* renderer = m_renderer.Get();
    return renderer && renderer->IsLive();
}

void FieldOfView::LateUpdate() {
    // Headless nothing is drawn: neither fan would feed a picture, and the screen test is skipped too.
    const eng::RenderRegistry* registry = eng::RenderRegistry::Find(GetWorld());
    const bool drawn = registry && registry->Drawn();
    // The screen test comes before the renderer check, so leaving the screen swaps in the plain
    // fan even while the renderer is off.
    if (drawn && !IsInView()) return DefaultFieldOfView();
    if (drawn && IsMeshShown()) return DrawFieldOfView();
    // Nothing shows the fan: it is drawn in the frame its renderer (or the renderer of the
    // world) comes on.
    showDefaultFOV = false;
    // Forgetting the drawn state makes the next shown frame rebuild, even with component and
    // obstacles unmoved.
    m_drawn = false;
}

}  // namespace Korvane
