// The view cone: what it sees (cone, radius, obstacles, screen), when it looks, and its mesh.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/ai/FieldOfView.h"

namespace KorvaneTest {
namespace {

using Korvane::FieldOfView;

class View : public ::testing::Test {
protected:
    // An eye at the origin looks along +z with a 90 degree cone of radius 10, and a camera
    // straight above keeps it on screen. Tests change single settings from there.
    View() {
        world = std::make_unique<eng::World>();
        world->AddSystem<eng::PhysicsWorld>();
        auto* cam = eng::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 50, 0});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        camera = cam->AddComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 30;
        eng::RenderRegistry::Of(*world).SetDrawn(true);  // as in a window

        auto* eye = eng::GameObject::Create("Eye");
        filter = eye->AddComponent<eng::MeshFilter>();
        renderer = eye->AddComponent<eng::MeshRenderer>();
        fov = eye->AddComponent<FieldOfView>();
        fov->viewRadius = 10;
        fov->viewAngle = 90;
        fov->meshResolution = 0.5f;
        // Targets and obstacles are on separate layers, so a target never blocks the view of
        // another and a wall is never reported as seen.
        fov->targetMask = eng::Layers::Mask({"Targetable Object"});
        fov->obstacleMask = eng::Layers::Mask({"Obstacles"});
        fov->viewMeshFilter = filter;
    }
    // Destroys the world while the other fixture members still exist; by default it would go last
    // of them, as it is declared first.
    ~View() override { world.reset(); }

    eng::GameObject* Target(eng::Vector3 p) {
        auto* go = eng::GameObject::Create("Target");
        go->SetLayer(eng::Layers::Index("Targetable Object"));
        go->GetTransform().SetPosition(p);
        // The collider is what makes the object findable. It is small, so its centre decides the
        // cases near the cone's edges.
        go->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
        return go;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1 / 60.f);
    }
    bool Sees(const eng::GameObject* go) const {
        // visibleTargets holds transforms, so the object is matched by the address of its own.
        for (const auto& t : fov->visibleTargets)
            if (t.Get() == &go->GetTransform()) return true;
        return false;
    }

    std::unique_ptr<eng::World> world;
    eng::Camera* camera = nullptr;
    eng::MeshFilter* filter = nullptr;
    eng::MeshRenderer* renderer = nullptr;
    FieldOfView* fov = nullptr;
};

TEST_F(View, SeesTargetsInsideTheConeAndRadiusThatNoObstacleHides) {
    struct Case {
        const char* name;
        eng::Vector3 position;
        bool seen;
    };
    // The half angle is 45 degrees: (4, 0, 5) lies at about 39 and is seen, (5, 0, 5) at exactly
    // 45 is not. The far target at 10.5 has its whole sphere outside the radius, as its near side
    // is at 10.2.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, true},
        {"inside the half angle", {4, 0, 5}, true},
        {"exactly on the half angle", {5, 0, 5}, false},
        {"behind", {0, 0, -5}, false},
        {"beyond the radius", {0, 0, 10.5f}, false},
        {"behind a wall", {-3, 0, 8}, false},
    };
    auto* wall = eng::GameObject::Create("Wall");
    wall->SetLayer(eng::Layers::Index("Obstacles"));
    // Halfway to the target at (-3, 0, 8), which is about 21 degrees off centre and 8.5 away, so
    // only this wall can hide it. It spans x from -2 to -1 and leaves the other lines of sight
    // free.
    wall->GetTransform().SetPosition({-1.5f, 0, 4});
    wall->AddComponent<eng::BoxCollider>()->SetSize({1, 2, 1});
    std::vector<eng::GameObject*> targets;
    for (const Case& c : cases) targets.push_back(Target(c.position));
    // 13 frames are about 0.217 s; the view looks for targets at intervals, so checking earlier
    // could find an empty list.
    Step(13);  // past the first 0.2 s tick
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Sees(targets[i]), cases[i].seen) << cases[i].name;
}

TEST_F(View, OffScreenOrDisabledItSeesNothing) {
    eng::GameObject* target = Target({0, 0, 5});
    Step(13);
    EXPECT_TRUE(Sees(target));
    // Only the camera moves. The target is still in the cone, so an empty list can come only from
    // the eye being off screen.
    camera->GetTransform().SetPosition({300, 50, 0});
    Step(13);
    EXPECT_TRUE(fov->visibleTargets.empty());
    EXPECT_TRUE(fov->showDefaultFOV);
    camera->GetTransform().SetPosition({0, 50, 0});
    Step(13);
    EXPECT_TRUE(Sees(target));
    EXPECT_FALSE(fov->showDefaultFOV);
    // Disabling must empty the list itself, with no step in between, so nobody acts on targets
    // from the last look.
    fov->SetEnabled(false);
    EXPECT_TRUE(fov->visibleTargets.empty());  // at once
    Step(30);
    EXPECT_TRUE(fov->visibleTargets.empty());
}

TEST_F(View, TheMeshIsAFanCutAtObstacles) {
    Step(2);
    const eng::Mesh* mesh = fov->ViewMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), "View Mesh");
    EXPECT_EQ(filter->GetMesh(), mesh);
    const int n = 45;                       // 90 degrees × 0.5 rays per degree
    EXPECT_EQ(mesh->VertexCount(), n + 2);  // the origin and n + 1 outer points
    // Each triangle joins the origin with two neighbouring outer points, so n + 1 points give n
    // triangles.
    EXPECT_EQ(mesh->TriangleCount(), n);

    auto* wall = eng::GameObject::Create("Wall");
    wall->SetLayer(eng::Layers::Index("Obstacles"));
    // The near face is at z = 4.5 and both sides lie within the cone, so the fan has an edge to
    // the left and one to the right of the wall.
    wall->GetTransform().SetPosition({0, 0, 5});
    wall->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 1});
    Step(2);
    EXPECT_EQ(mesh->VertexCount(), n + 2 + 4);  // two edges, each found from both sides
    // Vertices near zero are the fan's origin and are skipped. An uncut ray ends at 10, so a value
    // below 5 proves that the wall cut it.
    float nearest = 100;
    for (const eng::Vector3& v : mesh->vertices)
        if (v.SqrMagnitude() > 0.01f) nearest = std::min(nearest, v.Magnitude());
    EXPECT_LT(nearest, 5.f);

    // From here on this setting shows whether the mesh was rebuilt: the count is 47 with 0 and 51
    // with 4. A count that stays after a change means that the old mesh was kept.
    fov->edgeResolveIterations = 0;
    Step(1);
    EXPECT_EQ(mesh->VertexCount(), n + 2);  // edges add nothing without bisection steps

    renderer->SetEnabled(false);
    fov->edgeResolveIterations = 4;
    Step(1);
    EXPECT_EQ(mesh->VertexCount(), n + 2);  // nothing shows it: not rebuilt
    renderer->SetEnabled(true);
    Step(1);
    EXPECT_EQ(mesh->VertexCount(), n + 2 + 4);  // drawn in the frame it is shown again

    eng::RenderRegistry::Of(*world).SetDrawn(false);  // headless: no picture to feed
    // Would bring the count down to 47 if the mesh were rebuilt; it stays at 51 until drawing is
    // on again.
    fov->edgeResolveIterations = 0;
    Step(1);
    EXPECT_EQ(mesh->VertexCount(), n + 2 + 4);
    eng::RenderRegistry::Of(*world).SetDrawn(true);
    Step(1);
    EXPECT_EQ(mesh->VertexCount(), n + 2);
}

// The fan casts only towards obstacles in reach and keeps its mesh while nothing moved: a
// wall anywhere around (across the fan's seam too), moved, or left behind by a turn must
// still show in the mesh as if every ray were cast.
TEST_F(View, TheCutFollowsTheWallAndTheEye) {
    fov->viewAngle = 360;
    // 360 degrees × 0.5 rays per degree, so neighbouring rays are 2 degrees apart.
    const int n = 180;
    auto* wall = eng::GameObject::Create("Wall");
    wall->SetLayer(eng::Layers::Index("Obstacles"));
    wall->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 1});
    // The outer vertex nearest the eye, in the eye's local space.
    auto nearest = [&] {
        // Starts farther out than the radius of 10, so the first outer vertex replaces it.
        eng::Vector3 best{0, 0, 100};
        for (const eng::Vector3& v : fov->ViewMesh()->vertices)
            if (v.SqrMagnitude() > 0.01f && v.SqrMagnitude() < best.SqrMagnitude()) best = v;
        return best;
    };
    struct Case {
        const char* name;
        eng::Vector3 wallAt;
        float eyeYaw;
        eng::Vector3 seenAlong;  // local direction of the nearest outer vertex; zero: a plain fan
    };
    // One wall and one eye go through the rows in order, each row changing what the previous left.
    // In the fourth only the yaw differs from the third: the mesh must be rebuilt for a turn
    // alone, and the wall on the right is then straight ahead in local space.
    const Case cases[] = {
        {"ahead", {0, 0, 5}, 0, {0, 0, 1}},
        {"behind, across the seam", {0, 0, -5}, 0, {0, 0, -1}},
        {"moved to the right", {5, 0, 0}, 0, {1, 0, 0}},
        {"the eye turned towards it", {5, 0, 0}, 90, {0, 0, 1}},
        {"out of reach", {0, 0, 50}, 90, {}},
        {"over the eye's level", {0, 3, 5}, 0, {}},
    };
    for (const Case& c : cases) {
        wall->GetTransform().SetPosition(c.wallAt);
        fov->GetTransform().SetEulerAngles({0, c.eyeYaw, 0});
        Step();
        const eng::Mesh* mesh = fov->ViewMesh();
        // The zero direction marks rows where no ray hits: the wall is 50 away, or spans heights 2
        // to 4 while the rays run at 0. The mesh must then lose the extra edge points of earlier
        // rows.
        if (c.seenAlong == eng::Vector3{}) {
            EXPECT_EQ(mesh->VertexCount(), n + 2) << c.name;
            continue;
        }
        EXPECT_EQ(mesh->VertexCount(), n + 2 + 4) << c.name;
        const eng::Vector3 v = nearest();
        // The wall's near face is 4.5 away in front or behind and 4 away at the side, where its
        // longer half faces the eye.
        EXPECT_LT(v.Magnitude(), 5.f) << c.name;
        // A dot product above 0.95 allows about 18 degrees of error, enough to tell the four
        // directions apart without depending on the exact ray.
        EXPECT_GT(eng::Vector3::Dot(v.Normalized(), c.seenAlong), 0.95f) << c.name;
    }
}

}  // namespace
}  // namespace KorvaneTest
