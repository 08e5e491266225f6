/*
 * Checks the built-in primitive meshes, a Mesh rebuilt by hand, and how values pass from a shared
 * Material to a renderer's own copy. The shape tests work out face normals from the index list
 * with a cross product of two edges, so they catch a flipped winding that positions alone would
 * not show. The material test keeps its World as a local for the whole test, because
 * GameObject::Create is given no world to work in.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MeshPrimitives.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/World.h"

using namespace eng;

TEST(MeshPrimitives, ClosedShapesFaceOutwardAndAreValid) {
    // Clockwise-from-the-front winding: every face normal points away from the shape's axis.
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                               PrimitiveType::Cone}) {
        auto mesh = MeshPrimitives::Create(type);
        ASSERT_TRUE(mesh);
        std::string why;
        EXPECT_TRUE(mesh->Validate(&why)) << mesh->GetName() << ": " << why;
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
        const Vector3 centre = mesh->bounds.center;
        int inward = 0;
        // Three indices make one triangle, and the body reads t + 1 and t + 2, so the index count
        // must be a multiple of three.
        for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
            const Vector3 a = mesh->vertices[mesh->triangles[t]], b = mesh->vertices[mesh->triangles[t + 1]],
                          c = mesh->vertices[mesh->triangles[t + 2]];
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // The second vector runs from the bounds centre to the triangle's centroid. These
            // shapes are convex, so an outward normal gives a positive dot product. A triangle
            // with no area has a zero normal and counts as inward too.
            if (Vector3::Dot(face, (a + b + c) / 3.f - centre) <= 0.f) ++inward;
        }
        EXPECT_EQ(inward, 0) << mesh->GetName();
    }
}

TEST(MeshPrimitives, SizesAndFacingOfTheFlatShapes) {
    auto plane = MeshPrimitives::Plane();
    EXPECT_EQ(plane->bounds.Size(), (Vector3{10, 0, 10}));
    // Only the first triangle is measured, its edges taken from index 0 to indices 1 and 2.
    const Vector3 up = Vector3::Cross(plane->vertices[plane->triangles[1]] - plane->vertices[plane->triangles[0]],
                                      plane->vertices[plane->triangles[2]] - plane->vertices[plane->triangles[0]]);
    EXPECT_GT(up.y, 0.f) << "the plane's front is up";
    auto quad = MeshPrimitives::Quad();
    const Vector3 n = Vector3::Cross(quad->vertices[quad->triangles[1]] - quad->vertices[quad->triangles[0]],
                                     quad->vertices[quad->triangles[2]] - quad->vertices[quad->triangles[0]]);
    EXPECT_LT(n.z, 0.f) << "the quad faces a camera looking along +z";
    EXPECT_EQ(MeshPrimitives::Cube()->bounds.Size(), Vector3::One());
    EXPECT_NEAR(MeshPrimitives::Cylinder()->bounds.Size().y, 2.f, 1e-5f);
    EXPECT_EQ(MeshPrimitives::Shared(PrimitiveType::None), nullptr);
    // Shared hands out one mesh per type, so two requests must give the same pointer, not just
    // equal contents.
    EXPECT_EQ(MeshPrimitives::Shared(PrimitiveType::Cube), MeshPrimitives::Shared(PrimitiveType::Cube));
}

TEST(Mesh, RebuiltAtRunTimeBumpsItsVersionAndKeepsCapacity) {
    Mesh mesh("View Mesh");
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh.triangles = {0, 1, 2};
    const uint32_t v0 = mesh.Version();
    // Edges (0,0,1) and (1,0,0) cross to (0,1,0), which is the up vector expected below.
    mesh.RecalculateNormals();
    EXPECT_GT(mesh.Version(), v0);
    EXPECT_EQ(mesh.normals[0], Vector3::Up()) << "clockwise seen from above faces up";
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.Max(), (Vector3{1, 0, 1}));
    const auto capacity = mesh.vertices.capacity();
    mesh.Clear();
    EXPECT_EQ(mesh.VertexCount(), 0);
    EXPECT_EQ(mesh.vertices.capacity(), capacity);
    mesh.vertices = {{0, 0, 0}};
    // With a single vertex the only valid index is 0, so 3 must be refused.
    mesh.triangles = {0, 0, 3};
    std::string why;
    EXPECT_FALSE(mesh.Validate(&why));
    EXPECT_NE(why.find("outside"), std::string::npos) << why;
}

TEST(Material, NamedValuesAndPerObjectInstances) {
    World world;
    Material shared("Bar", ShaderKind::Transparent, Color::Green());
    shared.SetFloat("_Progress", 0.25f);
    shared.SetTextureOffset("_MaskTex", {0.5f, 0});
    EXPECT_FLOAT_EQ(shared.GetFloat("_Progress"), 0.25f);
    EXPECT_FLOAT_EQ(shared.GetFloat("_TEX01_U", -1.f), -1.f) << "unset names read the fallback";
    EXPECT_EQ(shared.GetTextureOffset("_MaskTex"), (Vector2{0.5f, 0}));
    // "_Color" is not just another named value: setting it must reach the color field.
    shared.SetColor("_Color", Color::Red());
    EXPECT_EQ(shared.color, Color::Red());

    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->material = &shared;
    b->material = &shared;
    // The first GetMaterial call gives this renderer its own copy, and later calls return the same
    // one. Edits through it must reach neither the shared material nor renderer b.
    Material* own = a->GetMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(a->GetMaterial(), own) << "one instance per renderer";
    own->SetFloat("_Progress", 0.9f);
    own->SetFloat("_TEX01_V", 0.1f);
    EXPECT_FLOAT_EQ(shared.GetFloat("_Progress"), 0.25f);
    EXPECT_EQ(b->GetSharedMaterial(), &shared);
    EXPECT_EQ(&a->DrawMaterial(), own);
    // The copy starts with the shader and offsets that the shared material had when it was made.
    EXPECT_EQ(own->shader, ShaderKind::Transparent);
    EXPECT_EQ(own->GetTextureOffset("_MaskTex"), (Vector2{0.5f, 0}));
    auto* plain = GameObject::Create("C")->AddComponent<MeshRenderer>();
    // A renderer without a material still has something to draw with.
    EXPECT_EQ(&plain->DrawMaterial(), &Material::DefaultLit());
}
