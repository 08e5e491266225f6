#pragma once
// The view cone of a weapon or a person.
//
// How this works: while enabled, the component looks for targets every 0.2 s: colliders on
// `targetMask` within `viewRadius` whose direction lies strictly inside half of `viewAngle`
// from the component's forward axis and that no collider on `obstacleMask` hides. The search
// only runs while the component's position is on the main camera's screen; off screen the
// list is emptied. After each frame's updates it also rebuilds the fan mesh of what it sees,
// cut off at obstacles (edges found by bisection), while a live renderer on the mesh's
// object shows it; off screen the plain fan is built once. Either is built only while the
// world is drawn into pictures (never headless).
// Both jobs skip the ray casts that cannot matter: the search takes its candidates and the
// obstacles in reach from one overlap and casts sight lines only while an obstacle is in
// reach; the fan casts a view ray only where an obstacle's bounds lie in its direction, every
// other ray being known to reach full length, and is not rebuilt while neither the component,
// its settings nor the obstacles in reach have moved.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Mesh.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
class Collider;
class MeshFilter;
class MeshRenderer;
class Reflector;
class Transform;
}  // namespace eng

namespace Korvane {

class FieldOfView final : public eng::Behaviour {
public:
    struct ViewCastInfo {
        bool hit = false;
        eng::Vector3 point;
        float dst = 0.f;
        float angle = 0.f;
    };
    struct EdgeInfo {
        eng::Vector3 pointA;
        eng::Vector3 pointB;
    };

    static void Reflect(eng::Reflector& r);

    float viewRadius = 0.f;
    /// Full cone angle in degrees; 360 sees all round.
    float viewAngle = 0.f;
    uint32_t targetMask = 0;
    uint32_t obstacleMask = 0;
    /// The result of the last search; a unit with several target colliders may appear more than once.
    std::vector<eng::Ref<eng::Transform>> visibleTargets;
    /// View rays per degree of cone.
    float meshResolution = 0.5f;
    eng::Ref<eng::MeshFilter> viewMeshFilter;
    int edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    float maskCutawayDst = 0.1f;
    bool showDefaultFOV = false;

    /// Direction in the ground plane at `angleInDegrees`, relative to the own yaw unless global.
    eng::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    ViewCastInfo ViewCast(float globalAngle) const;
    void FindVisibleTargets();
    EdgeInfo FindEdge(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;
    void DrawFieldOfView();
    void DefaultFieldOfView();
    void DefaultVisibleTargets() { visibleTargets.clear(); }
    /// A main camera exists and sees the component's position inside its viewport.
    bool IsInView() const;
    /// A live renderer on the view mesh's object draws the mesh (the renderer it had when the
    /// mesh holder was first seen).
    bool IsMeshShown();
    const eng::Mesh* ViewMesh() const { return m_viewMesh.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static constexpr float kSearchDelay = 0.2f;
    /// Global yaw range (degrees) in which a view ray may meet an obstacle.
    struct Sector {
        float from;
        float to;
    };
    /// What the drawn fan was built from.
    struct DrawnFrom {
        eng::Vector3 position;
        eng::Quaternion rotation;
        eng::Vector3 scale;
        float viewRadius, viewAngle, meshResolution, edgeDstThreshold, maskCutawayDst;
        int edgeResolveIterations;
        bool operator==(const DrawnFrom&) const;
    };
    struct ObstacleAt {
        const eng::Collider* collider;
        eng::Bounds bounds;
        bool operator==(const ObstacleAt&) const = default;
    };

    int RayCount() const;
    /// Whether an obstacle hides a target `distance` along `dir`, while none is within reach.
    bool Blocked(eng::Vector3 origin, eng::Vector3 dir, float distance) const;
    void BuildMesh(const std::vector<eng::Vector3>& points);
    /// Finds the obstacles in reach and the sectors they cover; false when they and the
    /// component are where the last drawn fan saw them.
    bool GatherObstacles();
    /// ViewCast, skipping the cast where no obstacle's sector holds the angle.
    ViewCastInfo CastInSectors(float globalAngle) const;
    EdgeInfo FindEdgeInSectors(const ViewCastInfo& minViewCast, const ViewCastInfo& maxViewCast) const;

    std::unique_ptr<eng::Mesh> m_viewMesh;
    std::vector<eng::Vector3> m_points;
    std::vector<eng::Collider*> m_candidates;
    std::vector<eng::Collider*> m_found;
    std::vector<ObstacleAt> m_obstacles;
    std::vector<ObstacleAt> m_drawnObstacles;
    std::vector<Sector> m_sectors;
    DrawnFrom m_drawnFrom{};
    eng::Ref<eng::MeshFilter> m_rendererHolder;
    eng::Ref<eng::MeshRenderer> m_renderer;
    bool m_drawn = false;
};

}  // namespace Korvane
