/*
 * Builds render queues from small scenes and checks what would be drawn, in what order and in how
 * many batches, by reading the queue's lists alone. SetUp places a camera at z = -10, Shape adds
 * mesh objects to the world, and Build passes the world's RenderRegistry, the camera and an
 * optional light matrix to the queue. In each DrawItem, first and count mark a run in a shared
 * list: Instances for meshes, Vertices for generated geometry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RenderRegistry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/core/WorldText.h"
#include "engine/render/RenderQueue.h"

using namespace eng;

namespace {

class Queue : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
    }
    // Each call makes a separate material, even for the same kind, so tests can tell batches apart
    // by pointer. The list holds owning pointers, so its growth does not move the materials
    // already handed out.
    Material* NewMaterial(ShaderKind kind) {
        materials.push_back(std::make_unique<Material>("M", kind));
        return materials.back().get();
    }
    MeshRenderer* Shape(Vector3 at, Material* m, PrimitiveType type = PrimitiveType::Cube) {
        GameObject* go = GameObject::Create("Shape");
        go->GetTransform().SetPosition(at);
        go->AddComponent<MeshFilter>()->primitive = type;
        auto* r = go->AddComponent<MeshRenderer>();
        r->material = m;
        return r;
    }
    // Can be called again within a test after a change; the new result replaces the old one and
    // does not add to it.
    void Build(const Matrix4x4* shadow = nullptr) { queue.Build(*RenderRegistry::Find(world), *camera, shadow); }

    World world;
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<Material>> materials;
    RenderQueue queue;
};

}  // namespace

TEST_F(Queue, OpaqueMeshesBatchByMaterialAndMesh) {
    Material* red = NewMaterial(ShaderKind::Lit);
    Material* blue = NewMaterial(ShaderKind::Lit);
    // Alternating the materials gives three cubes of each, so batching has to gather objects that
    // were not created next to each other.
    for (int i = 0; i < 6; ++i) Shape({static_cast<float>(i) - 3.f, 0, 0}, i % 2 ? red : blue);
    Shape({0, 2, 0}, red, PrimitiveType::Sphere);
    Build();
    ASSERT_EQ(queue.Opaque().size(), 3u) << "red cubes, blue cubes, red sphere";
    uint32_t instances = 0;
    for (const DrawItem& item : queue.Opaque()) {
        // Each run must start where the one before it ended: runs of 3, 3 and 1 would start at 0,
        // 3 and 6 or in another such order, with no gap or overlap.
        EXPECT_EQ(item.first, instances) << "runs are contiguous in the instance list";
        instances += item.count;
    }
    EXPECT_EQ(instances, 7u);
    EXPECT_EQ(queue.Instances().size(), 7u);
    EXPECT_TRUE(queue.Transparent().empty());
}

TEST_F(Queue, OpaqueBatchesGoNearToFarWithBigThingsLast) {
    // The camera at z = -10 looks along +z. A wide ground plate's far edge lies beyond
    // everything, so it draws last and the depth test skips the pixels the props cover.
    Material* ground = NewMaterial(ShaderKind::Lit);
    Material* prop = NewMaterial(ShaderKind::Lit);
    Material* crate = NewMaterial(ShaderKind::Unlit);
    // Scaled by 80 the plate spans z from -40 to 40. Its far edge is 50 from the camera, but its
    // centre only 10, so sorting by centre would wrongly put it ahead of the props.
    Shape({0, -1, 0}, ground)->GetTransform().SetLocalScale({80, 0.1f, 80});
    Shape({0, 0, 12}, prop);
    Shape({0, 0, 2}, prop);
    Shape({1, 0, 6}, crate);
    Build();
    ASSERT_EQ(queue.Opaque().size(), 3u);
    // The batch takes its place from its nearest member: the prop at z = 2 is 12 away, the crate
    // 16, and the other prop at 22 does not hold the batch back.
    EXPECT_EQ(queue.Opaque()[0].material, prop) << "nearest prop first";
    EXPECT_EQ(queue.Opaque()[1].material, crate);
    EXPECT_EQ(queue.Opaque()[2].material, ground);
    EXPECT_EQ(queue.Opaque()[0].count, 2u) << "still one batch per material and mesh";
    // Column 3 of the matrix holds the translation.
    EXPECT_FLOAT_EQ(queue.Instances()[0].GetColumn(3).z, 2.f) << "near to far inside a batch";
    EXPECT_FLOAT_EQ(queue.Instances()[1].GetColumn(3).z, 12.f);
}

TEST_F(Queue, CullsByFrustumLayerMaskAndLiveness) {
    Material* m = NewMaterial(ShaderKind::Lit);
    Shape({0, 0, 0}, m);
    Shape({0, 0, -20}, m);                            // behind the camera
    Shape({500, 0, 0}, m);                            // far off to the side
    Shape({0, 0, 5000}, m);                           // beyond the far plane
    Shape({1, 0, 0}, m)->SetEnabled(false);           // disabled
    Shape({-1, 0, 0}, m)->GetGameObject().SetLayer(5);
    // Clears bit 5 alone, so the shape on layer 5 drops out and the one at the origin is left.
    camera->cullingMask = ~(1u << 5);
    Build();
    EXPECT_EQ(queue.VisibleRenderers(), 1);
    camera->cullingMask = 0xFFFFFFFFu;
    Build();
    // Only the layer 5 shape comes back; the mask has no say over the disabled one or those
    // outside the frustum.
    EXPECT_EQ(queue.VisibleRenderers(), 2);
}

TEST_F(Queue, TransparentThingsDrawBackToFrontAfterSortingOrder) {
    Material* glass = NewMaterial(ShaderKind::Transparent);
    MeshRenderer* near = Shape({0, 0, 0}, glass, PrimitiveType::Quad);
    MeshRenderer* far = Shape({0, 0, 10}, glass, PrimitiveType::Quad);
    MeshRenderer* mid = Shape({0, 0, 5}, glass, PrimitiveType::Quad);
    Build();
    ASSERT_EQ(queue.Transparent().size(), 1u) << "one material and mesh in a row: one call";
    ASSERT_EQ(queue.Instances().size(), 3u);
    const float z0 = queue.Instances()[0].GetPosition().z, z1 = queue.Instances()[1].GetPosition().z,
                z2 = queue.Instances()[2].GetPosition().z;
    // Blending needs the farthest first, so the expected z values run 10, 5, 0, though the shapes
    // were created in another order.
    EXPECT_GT(z0, z1);
    EXPECT_GT(z1, z2);
    near->sortingOrder = -1;  // forced under the others, whatever its distance
    Build();
    // Sorting order outranks depth: the nearest quad, at z = 0, now comes first and is covered by
    // the others.
    EXPECT_EQ(queue.Instances()[0].GetPosition().z, 0.f);
    (void)far;
    (void)mid;
}

TEST_F(Queue, GeneratedGeometryForSpritesLinesTextAndParticles) {
    GameObject* s = GameObject::Create("Sprite");
    s->AddComponent<SpriteRenderer>()->color = Color::Red();
    GameObject* l = GameObject::Create("Line");
    auto* line = l->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    GameObject* t = GameObject::Create("Text");
    t->AddComponent<WorldText>()->text = "Hi \xE2\x9C\x93";  // non-ASCII is drawn as '?', never read out of range
    GameObject* p = GameObject::Create("Sparks");
    auto* ps = p->AddComponent<ParticleSystem>();
    // Without this the step below could emit more than the 7 particles counted later.
    ps->rateOverTime = 0;
    ps->Emit(7);
    world.Step(1.f / 60.f);
    Build();
    EXPECT_EQ(queue.VisibleRenderers(), 4);
    EXPECT_EQ(queue.ParticleCount(), 7);
    EXPECT_EQ(queue.Vertices().size() % 3, 0u);
    std::size_t covered = 0;
    for (const DrawItem& item : queue.Transparent()) {
        EXPECT_EQ(item.type, DrawItem::Type::Dynamic);
        // Items must cover the vertex list from start to end without gaps, which the total after
        // the loop confirms.
        EXPECT_EQ(item.first, covered);
        covered += item.count;
    }
    EXPECT_EQ(covered, queue.Vertices().size());
    // sprite 6 + line 2 segments × 6 + particles 7 × 6, plus the text's quads
    EXPECT_GT(queue.Vertices().size(), 6u + 12u + 42u);
}

TEST_F(Queue, ShadowCastersComeFromTheLightBoxNotTheView) {
    Material* m = NewMaterial(ShaderKind::Lit);
    Shape({0, 0, 0}, m);
    Shape({0, 0, -15}, m);  // behind the camera but inside the light's box
    // castShadows is set explicitly, so that the transparent material is what keeps this shape
    // out.
    Shape({0, 0, 0}, NewMaterial(ShaderKind::Transparent))->castShadows = true;
    MeshRenderer* noShadow = Shape({1, 0, 0}, m);
    noShadow->castShadows = false;
    // The light points straight down, as a turn of 90 degrees about x takes forward to down. The
    // box is fitted from the camera and still takes in the shape 5 units behind it.
    const Matrix4x4 light = RenderQueue::FitShadowBox(*camera, Quaternion::Euler(90, 0, 0), 40.f, 1024);
    Build(&light);
    uint32_t casters = 0;
    for (const DrawItem& item : queue.Shadow()) casters += item.count;
    // Of the four shapes the two plain opaque ones remain, including the one the camera cannot
    // see.
    EXPECT_EQ(casters, 2u) << "opaque casters only, culled by the light box";
}
