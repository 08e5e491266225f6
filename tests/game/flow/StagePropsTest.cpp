// The first fight's breakable props, as the booted game loads them: each crate and fence stands
// whole with its model, and one that a car runs into is heard breaking (the prop sound rule) and
// leaves a debris group of its model's pieces.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/ModelRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "framework/base/Registry.h"
#include "framework/sound/SoundComponent.h"
#include "game/flow/ProcedureMain.h"
#include "game/level/DestructibleObject.h"
#include "game/level/DestructiblePieces.h"
#include "game/modes/NormalGame.h"
#include "packages/destruction/Destructible.h"
#include "tests/support/BootedGame.h"

namespace {

// First checks each prop as the stage delivers it, then breaks one by calling its collision
// handler directly, which keeps the result free of driving and physics timing.
TEST(StageProps, TheFirstFightsPropsStandAndBreakAloud) {
    testsupport::BootedGame game;
    ASSERT_TRUE(game.Boot());
    // The typed pointer serves as the condition: stepping goes on until the running game is a
    // NormalGame, for at most 900 frames.
    ASSERT_TRUE(game.StepUntil(900, [] { return Korvane::ProcedureMain::Current<Korvane::NormalGame>(); }))
        << "the stage started";
    game.Step(30);

    int crates = 0, fences = 0;
    // Numbers may have gaps, so a name such as "Fence 7" that is not found is skipped.
    for (int n = 1; n <= 12; ++n)
        for (const char* kind : {"Crate ", "Fence "}) {
            eng::GameObject* prop = eng::GameObject::Find(kind + std::to_string(n));
            if (!prop) continue;
            SCOPED_TRACE(prop->GetName());
            (kind[0] == 'C' ? crates : fences) += 1;
            ASSERT_NE(prop->GetComponent<Korvane::DestructibleObject>(), nullptr);
            const pkg::Destructible* destructible = prop->GetComponent<pkg::Destructible>();
            ASSERT_NE(destructible, nullptr);
            EXPECT_FALSE(destructible->IsBroken()) << "nothing in the stage breaks it before the fight";
            const eng::ModelRenderer* model = prop->GetComponentInChildren<eng::ModelRenderer>();
            ASSERT_NE(model, nullptr);
            EXPECT_NE(model->GetBuilt(), nullptr) << "its model is shown";
            EXPECT_NEAR(prop->GetTransform().GetPosition().y, 0.f, 0.05f) << "standing on the ground";
        }
    // Without these minimums a scene with no props at all would pass, since the loop skips
    // whatever it does not find.
    EXPECT_GE(crates, 1);
    EXPECT_GE(fences, 1);

    eng::GameObject* crate = eng::GameObject::Find("Crate 1");
    ASSERT_NE(crate, nullptr);
    pkg::Destructible* destructible = crate->GetComponent<pkg::Destructible>();
    // A collider on a kinematic body is enough to play the car, as the handler receives the
    // collider itself.
    auto* car = eng::GameObject::Create("Rammer");
    car->AddComponent<eng::BoxCollider>();
    car->AddComponent<eng::RigidBody>()->SetKinematic(true);
    auto* sound = fw::Registry::Get<fw::SoundComponent>();
    ASSERT_NE(sound, nullptr);
    // Other sounds may already be loading, so the test compares the count before and after and
    // expects exactly one more.
    const std::size_t before = sound->GetAllLoadingSoundSerialIds().size();
    crate->GetComponent<Korvane::DestructibleObject>()->HandleCollier(*car->GetComponent<eng::BoxCollider>());
    EXPECT_EQ(sound->GetAllLoadingSoundSerialIds().size(), before + 1) << "heard breaking";
    // No frame has run since the hit: the break and its debris must be there when the handler
    // returns.
    ASSERT_TRUE(destructible->IsBroken());
    eng::GameObject* debris = destructible->Debris();
    ASSERT_NE(debris, nullptr);
    EXPECT_NE(debris->GetComponent<Korvane::DestructiblePieces>(), nullptr);
    std::vector<eng::RigidBody*> pieces;
    // Each loose piece is counted by its rigid body, and at least four are required, so a crate
    // that is merely swapped for one broken model would fail.
    debris->GetComponentsInChildren(pieces);
    EXPECT_GE(pieces.size(), 4u);
}

}  // namespace
