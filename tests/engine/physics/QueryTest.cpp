/*
 * Checks the ray, sphere cast and overlap queries against scenes whose answers can be worked out
 * by hand. Small wrappers turn query results into Found records, so one table can hold a query as
 * a lambda next to its expected names, distances and normals; the table test builds a new scene,
 * then runs the lambda against it. The later tests cover what a table row cannot: colliders that
 * move, switch off or change shape between steps, reused result buffers, and a world with no
 * physics. Queries take no world argument, so the scene has to be alive while they run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/support/AllocCounter.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace phys;
using eng::Physics;
using eng::QueryTriggers;
using eng::RayHit;

namespace {

/// One result: collider name and, for casts, distance (m) and normal.
struct Found {
    // The defaults double as "not checked" marks in an expected result, and one name is enough for
    // an overlap, which has neither distance nor normal.
    Found(std::string n, float d = -1.f, Vector3 nrm = {}) : name(std::move(n)), distance(d), normal(nrm) {}
    std::string name;
    float distance;
    Vector3 normal;
};

/// Wall: 2 m box ahead at z 10. Pillar: capsule (r 0.5, h 2) on "Targetable Object".
/// Zone: trigger sphere (r 1). Hidden: box on "Ignore Raycast" behind the wall.
/// Crane: kinematic body whose child "Hook" (1 m box, on layer 9) hangs 2 m below it.
/// Ground: a mesh quad at y = -5.
class QueryScene : public PhysicsFixture {
public:
    QueryScene() {
        Box(*Object("Wall", {0, 0, 10}), {2, 2, 2});
        eng::GameObject* pillar = Object("Pillar", {5, 0, 10});
        pillar->SetLayer(8);
        pillar->AddComponent<eng::CapsuleCollider>();
        Sphere(*Object("Zone", {-5, 0, 10}), 1.f, true);
        eng::GameObject* hidden = Object("Hidden", {0, 0, 20});
        hidden->SetLayer(2);
        Box(*hidden, {2, 2, 2});
        eng::GameObject* crane = Object("Crane", {10, 0, 10});
        Body(*crane, true);
        eng::GameObject* hook = Object("Hook", {10, -2, 10}, &crane->GetTransform());
        hook->SetLayer(9);
        Box(*hook, {1, 1, 1});
        auto mesh = std::make_shared<eng::PhysicsMesh>();
        mesh->vertices = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
        // Both triangles are wound so that the cross product of their first two edges points to
        // +y; this is the upward normal the Ground cases expect.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        Object("Ground", {0, -5, 0})->AddComponent<eng::MeshCollider>()->SetMesh(mesh);
        // Queries answer from the poses of the last sync, so the scene is stepped once before a
        // case may ask anything.
        Step();
    }
};

std::vector<Found> FromHits(const std::vector<RayHit>& hits) {
    std::vector<Found> out;
    // Copies the name out of the collider, so a Found stays valid after the scene is gone.
    for (const RayHit& h : hits) out.push_back({h.collider->GetName(), h.distance, h.normal});
    return out;
}

// Asks the same question through both Raycast forms, with and without a hit record, and fails the
// test if they disagree. Returns one entry for a hit and an empty list for a miss.
std::vector<Found> Ray(Vector3 o, Vector3 d, float max = eng::math::Infinity, uint32_t mask = Physics::DefaultMask,
                       QueryTriggers q = QueryTriggers::Default) {
    RayHit hit;
    const bool any = Physics::Raycast(o, d, max, mask, q);
    if (!Physics::Raycast(o, d, hit, max, mask, q)) {
        EXPECT_FALSE(any) << "the bool form disagrees";
        return {};
    }
    EXPECT_TRUE(any) << "the bool form disagrees";
    return FromHits({hit});
}

std::vector<Found> Cast(Vector3 o, float r, Vector3 d, float max = eng::math::Infinity,
                        uint32_t mask = Physics::DefaultMask, QueryTriggers q = QueryTriggers::Default) {
    RayHit hit;
    return Physics::SphereCast(o, r, d, hit, max, mask, q) ? FromHits({hit}) : std::vector<Found>{};
}

std::vector<Found> CastAll(Vector3 o, float r, Vector3 d, float max, uint32_t mask) {
    return FromHits(Physics::SphereCastAll(o, r, d, max, mask));
}

// Defaults to all layers, unlike the casts above, whose default mask leaves out "Ignore Raycast".
// The order of the hits is kept, as one case checks it.
std::vector<Found> Overlap(Vector3 c, float r, uint32_t mask = Physics::AllLayers, QueryTriggers q = QueryTriggers::Default) {
    std::vector<Found> out;
    for (eng::Collider* hit : Physics::OverlapSphere(c, r, mask, q)) out.push_back({hit->GetName()});
    return out;
}

constexpr Vector3 kAhead{0, 0, 1};
constexpr Vector3 kDown{0, -1, 0};
constexpr Vector3 kUp{0, 1, 0};
constexpr Vector3 kBack{0, 0, -1};

// The query is stored as a function because the table is built at program start, before there is a
// world to ask.
struct QueryCase {
    const char* name;
    std::function<std::vector<Found>()> run;
    std::vector<Found> expected;  // distance < 0: not checked; zero normal: not checked
    float tolerance = 3e-3f;      // m; Bullet's convex casts iterate to about this
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in QueryCase's namespace;
// a failing case then prints its name instead of its raw bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// Distances follow from the scene. The wall's near face is at 10 - 1 = 9, and a 0.5 m sphere stops
// with its centre at 8.5. At height 1.4 that sphere passes 0.4 above the wall's top edge, so it
// touches when its centre is sqrt(0.25 - 0.16) = 0.3 short of the face: 8.7. The hook's top is at
// -2 + 0.5 = -1.5, which is 6.5 below a ray from y = 5. In the sweep along x from -10, the zone is
// met at 5 - 1 - 0.5 = 3.5 and the pillar at 15 - 0.5 - 0.5 = 14.
const QueryCase kCases[] = {
    {"RayHitsTheNearestBoxFace", [] { return Ray({}, kAhead); }, {{"Wall", 9, kBack}}},
    {"RayDirectionNeedNotBeUnit", [] { return Ray({}, {0, 0, 2}); }, {{"Wall", 9, kBack}}},
    {"RayStopsAtMaxDistance", [] { return Ray({}, kAhead, 8.9f); }, {}},
    {"ZeroDirectionHitsNothing", [] { return Ray({}, {}); }, {}},
    {"DefaultMaskSkipsIgnoreRaycast", [] { return Ray({0, 0, 15}, kAhead); }, {}},
    {"MaskSelectsIgnoreRaycast", [] { return Ray({}, kAhead, 100, 1u << 2); }, {{"Hidden", 19, kBack}}},
    {"RayHitsCapsuleCap", [] { return Ray({5, 5, 10}, kDown); }, {{"Pillar", 4, kUp}}},
    {"MaskWithoutCapsuleLayerPassesToMesh", [] { return Ray({5, 5, 10}, kDown, 100, 1u << 0); }, {{"Ground", 10, kUp}}},
    {"RayStartingInsideDoesNotHitIt", [] { return Ray({0, 0, 10}, kAhead); }, {}},
    {"TriggersAreHitByDefault", [] { return Ray({-5, 5, 10}, kDown); }, {{"Zone", 4, kUp}}},
    {"IgnoreSkipsTriggers", [] { return Ray({-5, 5, 10}, kDown, 100, ~0u, QueryTriggers::Ignore); }, {{"Ground", 10, kUp}}},
    {"DefaultFollowsTheWorldsTriggerSetting",
     [] {
         // Changes the scene's own world, so the setting ends with this case and cannot reach the
         // next one.
         eng::World::Current()->GetSystem<eng::PhysicsWorld>()->SetQueriesHitTriggers(false);
         return Ray({-5, 5, 10}, kDown);
     },
     {{"Ground", 10, kUp}}},
    {"ChildColliderOfBodyIsReported", [] { return Ray({10, 5, 10}, kDown); }, {{"Hook", 6.5f, kUp}}},
    {"RayAboveTheWallMisses", [] { return Ray({0, 1.4f, 0}, kAhead); }, {}},
    {"SphereCastTouchesTheEdgeARayMisses", [] { return Cast({0, 1.4f, 0}, 0.5f, kAhead); }, {{"Wall", 8.7f, {}}}, 0.03f},  // an edge converges more slowly
    {"SphereCastFaceDistanceIsCentreTravel", [] { return Cast({}, 0.5f, kAhead); }, {{"Wall", 8.5f, kBack}}},
    {"SphereCastMaskZeroNeverHits", [] { return Cast({}, 0.5f, kAhead, 100, 0u); }, {}},
    {"SphereCastIgnoringTriggersReachesMesh",
     [] { return Cast({-5, 5, 10}, 0.5f, kDown, 100, ~0u, QueryTriggers::Ignore); },
     {{"Ground", 9.5f, kUp}}},
    {"SphereCastAllSortedAndMasked",
     [] { return CastAll({-10, 0, 10}, 0.5f, {1, 0, 0}, 30, ~0u); },
     {{"Zone", 3.5f, {}}, {"Wall", 8.5f, {}}, {"Pillar", 14, {}}}},
    {"SphereCastAllSeesBehindTheFirstHit",
     [] { return CastAll({}, 0.5f, kAhead, 100, ~0u); },
     {{"Wall", 8.5f, {}}, {"Hidden", 18.5f, {}}}},
    {"SphereCastAllDefaultMask", [] { return CastAll({}, 0.5f, kAhead, 100, Physics::DefaultMask); },
     {{"Wall", 8.5f, {}}}},
    {"OverlapTouchingFace", [] { return Overlap({0, 0, 8.5f}, 0.6f); }, {{"Wall"}}},
    {"OverlapShortOfFace", [] { return Overlap({0, 0, 8.5f}, 0.4f); }, {}},
    {"OverlapInsideTrigger", [] { return Overlap({-5, 0, 10}, 0.1f); }, {{"Zone"}}},
    {"OverlapIgnoringTriggers", [] { return Overlap({-5, 0, 10}, 0.1f, ~0u, QueryTriggers::Ignore); }, {}},
    {"OverlapFindsBodyChild", [] { return Overlap({10, -2, 10}, 0.1f); }, {{"Hook"}}},
    {"OverlapAllLayersByDefaultInCreationOrder", [] { return Overlap({0, 0, 15}, 4.5f); }, {{"Wall"}, {"Hidden"}}},
    {"OverlapMaskExcludesLayer", [] { return Overlap({0, 0, 15}, 4.5f, 1u << 0); }, {{"Wall"}}},
    // Layers are filtered before the narrowphase, by each collider's own layer: a body's child
    // on another layer than the body's object is found by its own layer and only by it.
    {"RayMaskOfTheChildsLayerFindsIt", [] { return Ray({10, 5, 10}, kDown, 100, 1u << 9); }, {{"Hook", 6.5f, kUp}}},
    {"RayMaskOfTheBodysLayerPassesTheChild", [] { return Ray({10, 5, 10}, kDown, 100, 1u << 0); }, {{"Ground", 10, kUp}}},
    {"RayMaskOfAnotherLayerOnlyHitsNothing", [] { return Ray({}, kAhead, 100, 1u << 8); }, {}},
    {"RayMaskOfTheTriggersLayerIgnoringTriggers",
     [] { return Ray({-5, 5, 10}, kDown, 100, 1u << 0, QueryTriggers::Ignore); },
     {{"Ground", 10, kUp}}},
    {"RayMaskOfTheTriggersLayerIncludingTriggers",
     [] { return Ray({-5, 5, 10}, kDown, 100, 1u << 0, QueryTriggers::Include); },
     {{"Zone", 4, kUp}}},
    {"SphereCastMaskOfTheChildsLayer", [] { return Cast({10, 5, 10}, 0.2f, kDown, 100, 1u << 9); }, {{"Hook", 6.3f, kUp}}},
    {"SphereCastMaskOfTheBodysLayer", [] { return Cast({10, 5, 10}, 0.2f, kDown, 100, 1u << 0); }, {{"Ground", 9.8f, kUp}}},
    {"OverlapMaskOfTheChildsLayer", [] { return Overlap({10, -2, 10}, 0.1f, 1u << 9); }, {{"Hook"}}},
    {"OverlapMaskOfTheBodysLayer", [] { return Overlap({10, -2, 10}, 0.1f, 1u << 0); }, {}},
    {"OverlapMaskOfTheTriggersLayerIgnoringTriggers",
     [] { return Overlap({-5, 0, 10}, 0.1f, 1u << 0, QueryTriggers::Ignore); },
     {}},
    {"OverlapLayerChangedSinceTheStep",
     [] {
         // No step or sync follows the layer change, so the query has to filter by the layer the
         // object has now. The pillar shares layer 8 but stands 5 m away, out of reach.
         eng::GameObject* wall = eng::GameObject::Find("Wall");
         wall->SetLayer(8);
         return Overlap({0, 0, 10}, 0.5f, 1u << 8);
     },
     {{"Wall"}}},
};

class QueryTable : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryTable, MatchesExpectedHits) {
    // Has to exist before run() is called: the lambdas look up the current world and its objects.
    QueryScene scene;
    const QueryCase& c = GetParam();
    const std::vector<Found> found = c.run();
    // Stops here on a wrong count, because the loop below indexes both lists with the same i.
    ASSERT_EQ(found.size(), c.expected.size()) << (found.empty() ? "nothing" : found[0].name);
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].name, c.expected[i].name);
        if (c.expected[i].distance >= 0.f) {
            EXPECT_NEAR(found[i].distance, c.expected[i].distance, c.tolerance);
        }
        // Compares directions by dot product: 1 means equal, and the tolerance of 1e-3 allows unit
        // normals to differ by about 2.5 degrees.
        if (c.expected[i].normal != Vector3{}) {
            EXPECT_NEAR(Vector3::Dot(found[i].normal, c.expected[i].normal), 1.f, 1e-3f);
        }
    }
}

// The case name becomes part of the test name, so it has to be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, QueryTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsQuery, MovedCollidersAreSeenAfterSyncOrNextFrame) {
    PhysicsFixture f;
    eng::GameObject* wall = Object("Wall", {0, 0, 10});
    Box(*wall, {2, 2, 2});
    f.Step();
    wall->GetTransform().SetPosition({0, 0, 20});
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({}, kAhead, hit));
    EXPECT_NEAR(hit.distance, 9.f, 1e-3f) << "queries see the last synced pose";
    // Hands the new pose to the queries without advancing the simulation; the near face is now at
    // 20 - 1 = 19.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({}, kAhead, hit));
    EXPECT_NEAR(hit.distance, 19.f, 1e-3f);
    wall->GetTransform().SetPosition({0, 0, 30});
    f.Step();
    ASSERT_TRUE(Physics::Raycast({}, kAhead, hit));
    EXPECT_NEAR(hit.distance, 29.f, 1e-3f);
    // Moved aside, where no query path crosses where it was: its bounds moved with it.
    wall->GetTransform().SetPosition({10, 0, 30});
    f.Step(3);
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, kAhead, hit));
    EXPECT_NEAR(hit.distance, 29.f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({10, 0, 30}, 0.5f).size(), 1u);
    // The old line of sight has to be empty too: a collider whose bounds stayed behind could still
    // be found there.
    EXPECT_FALSE(Physics::Raycast({}, kAhead, hit));
}

// Switched off, a collider's or body's Bullet object waits in the world (parked): no query
// finds it, and switched on elsewhere it is found there only.
TEST(PhysicsQuery, SwitchedOffCollidersAndBodiesAreNeverHit) {
    PhysicsFixture f;
    eng::GameObject* wall = Object("Wall", {0, 0, 10});
    eng::BoxCollider* box = Box(*wall, {2, 2, 2});
    eng::GameObject* shot = Object("Shot", {0, 0, 20});
    Sphere(*shot, 0.5f, true);
    Body(*shot, true, false);
    eng::GameObject* crate = Object("Crate", {0, 0, 30});
    Box(*crate, {1, 1, 1});
    Body(*crate);
    f.Step();
    RayHit hit;
    // Proves that the ray does hit while everything is on; without this the misses below could
    // pass for the wrong reason.
    ASSERT_TRUE(Physics::Raycast({}, kAhead, hit));
    // Three ways to be off: a disabled static collider, an inactive kinematic trigger and an
    // inactive dynamic body.
    box->SetEnabled(false);
    shot->SetActive(false);
    crate->SetActive(false);
    f.Step();
    // All layers and triggers are asked for, so a miss can come only from the objects being off,
    // not from a filter.
    EXPECT_FALSE(Physics::Raycast({}, kAhead, hit, 100.f, Physics::AllLayers, QueryTriggers::Include));
    EXPECT_FALSE(Physics::SphereCast({0, 0, -5}, 1.f, kAhead, hit, 100.f, Physics::AllLayers, QueryTriggers::Include));
    for (float z : {10.f, 20.f, 30.f}) EXPECT_TRUE(Physics::OverlapSphere({0, 0, z}, 2.f, Physics::AllLayers, QueryTriggers::Include).empty());
    // Back on, moved: found where it is now and nowhere else.
    wall->GetTransform().SetPosition({0, 0, 5});
    box->SetEnabled(true);
    shot->GetTransform().SetPosition({0, 2, 20});
    shot->SetActive(true);
    f.Step();
    // The wall now spans z 4 to 6, so the ray meets it at 4 and the overlap at its old place finds
    // nothing.
    ASSERT_TRUE(Physics::Raycast({}, kAhead, hit));
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 1.f).size(), 0u);
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 20}, 0.2f, Physics::AllLayers, QueryTriggers::Include).size(), 1u);
    // Destroyed while off, and the world goes with more of them parked.
    eng::Object::Destroy(crate);
    shot->SetActive(false);
    f.Step();
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 30}, 2.f).empty());
}

// Sizes change at run time: the shape is rebuilt, on static colliders and on a body's child.
class CapsuleRebuild : public ::testing::TestWithParam<bool> {};

// Runs once with a static capsule and once with the capsule as a child of a kinematic body, as the
// parameter decides. Each change is followed by a step before the rays are cast, so they meet the
// rebuilt shape.
TEST_P(CapsuleRebuild, DirectionHeightAndCentreChangesRebuildTheShape) {
    PhysicsFixture f;
    eng::GameObject* holder = Object("Holder", {});
    if (GetParam()) Body(*holder, true);
    auto* capsule = Object("Capsule", {}, &holder->GetTransform())->AddComponent<eng::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.f);
    // Rays toward the origin along X, Y and Z from 10 m out.
    auto distances = [] {
        std::vector<float> d;
        for (Vector3 from : {Vector3{10, 0, 0}, Vector3{0, 10, 0}, Vector3{0, 0, 10}}) {
            RayHit hit;
            // -from is 10 long, yet the distance is still in metres. A miss gives -1, which fails
            // both expected values below.
            d.push_back(Physics::Raycast(from, -from, hit) ? hit.distance : -1.f);
        }
        return d;
    };
    // With height 3 and radius 0.5, the ray along the capsule's axis stops at 10 - 1.5 = 8.5 and
    // the other two at 10 - 0.5 = 9.5. Ending on 1 again checks the way back to an earlier
    // direction.
    for (int direction : {1, 0, 2, 1}) {
        SCOPED_TRACE(direction);
        capsule->SetDirection(direction);
        f.Step();
        const std::vector<float> d = distances();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(d[axis], axis == direction ? 8.5f : 9.5f, 3e-3f) << axis;
    }
    // Crouch: half the height, centre lowered to keep the feet.
    capsule->SetHeight(1.5f);
    // Half the new height is 0.75, so the capsule reaches from -1.5 to 0: the feet stay where the
    // 3 m capsule had them and the top drops from 1.5 to 0.
    capsule->SetCenter({0, -0.75f, 0});
    f.Step();
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, -10, 0}, kUp, hit));
    EXPECT_NEAR(hit.point.y, -1.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, CapsuleRebuild, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "OnKinematicBody" : "Static"; });

TEST(PhysicsQuery, BufferFormsRefillTheCallersBufferWithoutAllocating) {
    QueryScene scene;
    std::vector<eng::Collider*> found{nullptr, nullptr, nullptr};  // stale entries are dropped
    // The sphere reaches from z 10.5 to 19.5, past the wall's far face at 11 and the hidden box's
    // near face at 19, but not down to the ground 5 m below.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 15}, 4.5f, found), 2u);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->GetName(), "Wall");
    EXPECT_EQ(found[1]->GetName(), "Hidden");
    std::vector<RayHit> hits;
    ASSERT_EQ(Physics::SphereCastAll({}, 0.5f, kAhead, hits, 100, ~0u), 2u);
    EXPECT_EQ(hits[1].collider->GetName(), "Hidden");

    ASSERT_EQ(Physics::OverlapSphere({10, -2, 10}, 0.6f, found, Physics::AllLayers), 1u);  // warms the body's pair
    EXPECT_EQ(found[0]->GetName(), "Hook");

    // Opened after the queries above, so that growth on first use is not counted. The loop asks
    // for at most two hits, which both vectors already have room for.
    testsupport::AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Physics::OverlapSphere({-5, 0, 10}, 0.1f, found), 1u);
        EXPECT_EQ(Physics::OverlapSphere({10, -2, 10}, 0.6f, found, Physics::AllLayers), 1u) << "a body's collider";
        EXPECT_EQ(Physics::SphereCastAll({}, 0.5f, kAhead, hits, 100, ~0u), 2u);
    }
    // Where counting is not available the hit counts above are still checked; just the allocation
    // check is left out.
    if (testsupport::AllocationCountingAvailable()) {
        EXPECT_EQ(scope.Count(), 0u);
    }
    // An empty result has to clear the buffer as well, or the caller would read the hits of the
    // previous query.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 50}, 1, found), 0u);
    EXPECT_TRUE(found.empty());
}

// Bodies and colliders can be added to a world that has no PhysicsWorld: the body keeps the
// velocity it was given, nothing moves it, and queries report no hit. With physics, the ray below
// would meet the ball at 5 - 1 = 4.
TEST(PhysicsQuery, WorldWithoutPhysicsHasNothingToHit) {
    eng::World world;
    eng::GameObject* go = Object("Ball", {0, 0, 5});
    Sphere(*go, 1.f);
    auto* body = Body(*go);
    body->SetVelocity({1, 2, 3});
    world.Step(0.02f);
    EXPECT_EQ(body->GetVelocity(), (Vector3{1, 2, 3}));
    EXPECT_EQ(go->GetTransform().GetPosition(), (Vector3{0, 0, 5}));
    EXPECT_FALSE(Physics::Raycast({}, kAhead));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 2).empty());
}

}  // namespace
