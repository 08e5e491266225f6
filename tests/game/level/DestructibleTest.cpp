// Breakable props: what may break them (moving bodies, blasts) and what may not (static
// geometry, other props, debris), the breaking sound, and the debris that falls, sinks and goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Model.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshPrimitives.h"
#include "engine/core/RenderComponents.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/level/DestructibleObject.h"
#include "game/level/DestructiblePieces.h"
#include "game/level/DestructibleSound.h"
#include "game/level/RegisterLevelComponents.h"
#include "packages/destruction/Destructible.h"
#include "packages/destruction/FractureCache.h"

namespace {

// A broken prop is removed: ask through a reference, never a pointer kept from before.
bool Broken(const eng::Ref<pkg::Destructible>& prop) { return !prop || prop->IsBroken(); }


using eng::Vector3;
using Korvane::DestructibleObject;
using Korvane::DestructiblePieces;

// Builds a small physics world in which props are hit, blasted or damaged, and follows each one
// from whole crate to debris to nothing. Crates share one model and one debris template, and
// sounds are caught in a list instead of being played. A test steps the world after making a
// crate, so that its components have started, and only then strikes it. Breaking shows at once,
// but the broken prop leaves the world in a later step, so tests hold it through a reference.
class Props : public ::testing::Test {
protected:
    Props() {
        eng::ComponentRegistry& registry = eng::ComponentRegistry::Instance();
        eng::RegisterCoreComponents(registry);
        eng::RegisterPhysicsComponents(registry);
        eng::RegisterRenderComponents(registry);
        Korvane::RegisterLevelComponents(registry);
        world.AddSystem<eng::PhysicsWorld>();
        auto* ground = eng::GameObject::Create("Ground");
        // The slab is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which
        // crates are placed.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->SetSize({60, 1, 60});

        // A one-unit crate standing on its base.
        auto mesh = eng::MeshPrimitives::Cube();
        // Moves the cube from around its origin to y 0..1, matching the collider that Crate()
        // centres at 0.5. The bounds have to be recomputed because the vertices moved.
        for (Vector3& v : mesh->vertices) v.y += 0.5f;
        mesh->RecalculateBounds();
        model.meshes.push_back(std::move(mesh));
        model.nodes.push_back({"Crate", {}, eng::Quaternion::Identity(), {1, 1, 1}, {{0, -1}}, {}});
        model.roots = {0};

        eng::LoadReport report;
        debris = eng::Template::Parse("Debris.tmpl.json", R"({"format": "template/1", "objects": [{"name": "Debris",
            "components": [{"type": "DestructiblePieces"}]}]})", nullptr, report);
        // The hook captures this fixture, so each test's constructor points it at that test's own
        // list.
        Korvane::DestructibleSound::Current().playAt = [this](int id, Vector3 at) { sounds.push_back({id, at}); };
    }

    // Makes a crate whose origin is the middle of its base. With `breakable` false it gets the
    // handler but no Destructible, and the result is null, so the caller must find the object
    // another way. The model hangs on a child object, while the collider, body and handler sit on
    // the root.
    pkg::Destructible* Crate(Vector3 at, bool breakable = true) {
        auto* crate = eng::GameObject::Create("Crate");
        crate->GetTransform().SetPosition(at);
        auto* box = crate->AddComponent<eng::BoxCollider>();
        box->SetCenter({0, 0.5f, 0});
        box->SetSize({1, 1, 1});
        auto* body = crate->AddComponent<eng::RigidBody>();
        body->SetMass(25);
        body->SetFreezeRotation(true);
        pkg::Destructible* destructible = nullptr;
        if (breakable) {
            destructible = crate->AddComponent<pkg::Destructible>();
            destructible->debris = debris.get();
        }
        crate->AddComponent<DestructibleObject>();
        auto* visual = eng::GameObject::Create("Visual", &crate->GetTransform());
        visual->GetTransform().SetLocalPosition({});
        visual->AddComponent<eng::ModelRenderer>()->model = &model;
        return destructible;
    }

    /// A box collider at `at`; `body`: 0 none, 1 dynamic, 2 kinematic trigger (a bullet).
    static eng::BoxCollider* Thing(Vector3 at, int body, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create("Thing", parent);
        go->GetTransform().SetPosition(at);
        auto* box = go->AddComponent<eng::BoxCollider>();
        if (body == 2) box->SetTrigger(true);
        if (body > 0) go->AddComponent<eng::RigidBody>()->SetKinematic(body == 2);
        return box;
    }

    void Step(float seconds) {
        // Rounds to whole frames of 1/60 s, so short waits stay exact: 0.05 s gives 3 steps and
        // 0.02 s gives 1.
        for (int i = 0, n = static_cast<int>(seconds * 60.f + 0.5f); i < n; ++i) world.Step(1 / 60.f);
    }

    struct Heard {
        int id;
        Vector3 at;
    };
    eng::World world;
    eng::Model model;
    std::unique_ptr<eng::Template> debris;
    std::vector<Heard> sounds;
};

TEST_F(Props, OnlyAMovingBodyBreaksAProp) {
    struct Case {
        const char* what;
        int body;
        bool breaks;
    };
    const Case cases[] = {{"a car's body", 1, true}, {"a bullet's trigger", 2, true}, {"a wall without a body", 0, false}};
    float x = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        eng::Ref<pkg::Destructible> crate = Crate({x += 5.f, 0, 0});
        Step(0.05f);
        // The collider is handed over directly and sits 5 up and 5 aside, so the verdict depends
        // on what it is and not on a physics contact.
        crate->GetComponent<DestructibleObject>()->HandleCollier(*Thing({x, 5, 5}, c.body));
        EXPECT_EQ(Broken(crate), c.breaks);
        // No world step runs between the hit and these checks, so both the break and its sound
        // must come from the call itself.
        EXPECT_EQ(sounds.size(), c.breaks ? 1u : 0u);
    }

    eng::Ref<pkg::Destructible> crate = Crate({-5, 0, 0});
    eng::Ref<pkg::Destructible> neighbour = Crate({-5, 0, 5});
    auto* group = eng::GameObject::Create("Debris");
    group->AddComponent<DestructiblePieces>();
    // This piece has the same dynamic body that broke a crate above. What differs is its parent,
    // which carries DestructiblePieces and so marks it as debris.
    eng::BoxCollider* piece = Thing({-5, 0, 10}, 1, &group->GetTransform());
    Step(0.05f);
    auto* handler = crate->GetComponent<DestructibleObject>();
    handler->HandleCollier(*neighbour->GetComponent<eng::BoxCollider>());
    handler->HandleCollier(*piece);
    EXPECT_FALSE(Broken(crate)) << "other props and debris pass";
    EXPECT_FALSE(Broken(neighbour));
}

// Cutting a model is slow and allocates a great deal: it happens when the props start, not in
// the frame a blow lands.
TEST_F(Props, TheChunksAreCutWhenThePropStarts) {
    const pkg::FractureCache& cache = pkg::FractureCache::Current();
    eng::Ref<pkg::Destructible> crate = Crate({0, 0, 0});
    Crate({3, 0, 0});
    // Creating the props cuts nothing yet. The cutting belongs to their start, which comes with
    // the first steps.
    EXPECT_EQ(cache.Size(), 0u);
    Step(0.05f);
    EXPECT_EQ(cache.Size(), 1u) << "cut before any blow, once for both props of the model";
    crate->ApplyDamage(1000.f);
    ASSERT_TRUE(Broken(crate));
    // The blow reuses the chunks already cut. A second entry here would mean that the break had
    // done the slow work again.
    EXPECT_EQ(cache.Size(), 1u);
    ASSERT_TRUE(crate->Debris());
    EXPECT_GE(crate->Debris()->GetTransform().ChildCount(), 4);
}

TEST_F(Props, ARunInBreaksItOnceWithItsSound) {
    eng::Ref<pkg::Destructible> crate = Crate({2, 0, 3});
    Step(0.1f);
    // The crate's top is at y = 1, so the box falls freely before it lands. This one goes through
    // real contacts, unlike the direct calls to the handler.
    eng::BoxCollider* falling = Thing({2, 3, 3}, 1);  // dropped onto the crate
    falling->AttachedRigidBody()->SetMass(5);
    Step(1.f);
    ASSERT_TRUE(Broken(crate));
    ASSERT_EQ(sounds.size(), 1u) << "heard once, though both keep touching";
    EXPECT_EQ(sounds[0].id, 30005);
    // The sound is placed at the prop's origin, on its base. The centre of the crate is 0.5 higher
    // and would fail this limit.
    EXPECT_LT((sounds[0].at - Vector3{2, 0, 3}).Magnitude(), 0.05f) << "at the prop";
}

TEST_F(Props, ACarDrivingIntoASettledCrateBreaksIt) {
    eng::Ref<pkg::Destructible> crate = Crate({0, 0, 4});
    Step(3.f);  // long enough to settle and sleep
    auto* car = eng::GameObject::Create("Car");
    car->GetTransform().SetPosition({0, 0, 0});
    auto* box = car->AddComponent<eng::BoxCollider>();
    box->SetCenter({0, 1, 0});
    box->SetSize({3, 2, 4.8f});
    auto* body = car->AddComponent<eng::RigidBody>();
    body->SetMass(4000);
    body->SetFreezeRotation(true);
    // The car's front starts at z = 2.4 and the crate's near face is at 3.5, so at 4 units a
    // second contact comes after about 17 frames; 90 is only a cap. The speed is set again each
    // frame so that friction cannot stop the car, and y is kept so that gravity still acts.
    for (int i = 0; i < 90 && !Broken(crate); ++i) {
        body->SetVelocity({0, body->GetVelocity().y, 4});
        world.Step(1 / 60.f);
    }
    EXPECT_TRUE(Broken(crate));
}

TEST_F(Props, ABlastBreaksAProp) {
    eng::Ref<pkg::Destructible> crate = Crate({0, 0, 0});
    Step(0.05f);
    // A blast takes its own path into the handler: it breaks the prop as a collision does, but
    // without the breaking sound.
    crate->GetComponent<DestructibleObject>()->DestroyBySplash();
    EXPECT_TRUE(Broken(crate));
    EXPECT_TRUE(sounds.empty()) << "the blast is what is heard";
    EXPECT_NE(crate->Debris(), nullptr);
}

TEST_F(Props, APropWithoutTheDestructionPartIsRemovedWhole) {
    Crate({4, 0, 0}, false);
    // Crate() returns null for a prop without the destruction part, so the object is looked up by
    // name and held by a reference that empties when it is removed.
    eng::Ref<eng::GameObject> plain = eng::GameObject::Find("Crate");
    ASSERT_NE(plain.Get(), nullptr);
    Step(0.05f);
    auto* handler = plain->GetComponent<DestructibleObject>();
    handler->DestroyBySplash();
    // Removal takes effect in a step, so checking straight after the blast would prove nothing.
    // The step gives a wrong removal time to show.
    Step(0.05f);
    EXPECT_NE(plain.Get(), nullptr) << "a blast needs the destruction part";
    handler->HandleCollier(*Thing({4, 5, 5}, 1));
    EXPECT_EQ(sounds.size(), 1u);
    // The sound comes with the call, but the object itself goes only in the following step.
    Step(0.02f);
    EXPECT_EQ(plain.Get(), nullptr);
}

TEST_F(Props, DebrisFallsThenSinksAndIsGone) {
    eng::Ref<pkg::Destructible> crate = Crate({0, 0, 0});
    eng::Ref<eng::GameObject> prop = &crate->GetGameObject();
    Step(0.05f);
    EXPECT_EQ(crate->Debris(), nullptr);
    crate->ApplyDamage(100);
    eng::Ref<eng::GameObject> group = crate->Debris();
    ASSERT_NE(group.Get(), nullptr);
    ASSERT_NE(group->GetComponent<DestructiblePieces>(), nullptr);
    // These plain pointers belong to the debris group and are valid only while it lives; the last
    // use is before the pieces sink.
    std::vector<eng::RigidBody*> bodies;
    group->GetComponentsInChildren(bodies);
    ASSERT_GE(bodies.size(), 4u) << "a real break, not a swap to one box";
    float mass = 0.f;
    for (eng::RigidBody* body : bodies) {
        mass += body->GetMass();
        EXPECT_NE(body->GetComponent<eng::MeshFilter>()->GetMesh(), nullptr);
    }
    // The pieces share out the mass set on the Destructible, not the 25 of the rigid body. It must
    // be read before the next step, which removes the prop.
    EXPECT_NEAR(mass, crate->mass, 1e-3f);
    Step(0.02f);
    EXPECT_EQ(prop.Get(), nullptr) << "the whole prop is gone";

    Step(0.8f);
    // Both start outside the possible range, so the first piece replaces them.
    float lowest = 10.f, highest = -10.f;
    for (eng::RigidBody* body : bodies) {
        lowest = std::min(lowest, body->GetTransform().GetPosition().y);
        highest = std::max(highest, body->GetTransform().GetPosition().y);
    }
    EXPECT_GT(lowest, -0.3f) << "pieces lie on the ground";
    EXPECT_LT(highest, 1.2f) << "and have fallen";
    EXPECT_FALSE(group->GetComponent<DestructiblePieces>()->IsSinking());
    Step(1.3f);  // 2 s after the break: the pieces retire
    DestructiblePieces* pieces = group->GetComponent<DestructiblePieces>();
    EXPECT_TRUE(pieces->IsSinking());
    std::vector<eng::Collider*> colliders;
    group->GetComponentsInChildren(colliders);
    // With their colliders off, the pieces are no longer held up by the ground and can sink
    // through it.
    for (eng::Collider* collider : colliders) EXPECT_FALSE(collider->IsEnabled());
    Step(0.5f);
    EXPECT_LT(group->GetTransform().GetPosition().y, -1.f);
    Step(0.6f);
    EXPECT_EQ(group.Get(), nullptr) << "3 under the ground, the debris is gone";
}

}  // namespace
