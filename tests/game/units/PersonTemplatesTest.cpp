// Every person the "Entity" table names, and the vulture, has a template that loads clean with
// its figure, its animator (controller, clips and the figure they pose), its movement parts,
// and — for soldiers — the adaptor, fire and hint points and view cone the code looks for;
// the figures' ragdoll bones hang together by joints and stay kinematic and switched off
// until something makes them physical.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/assets/ModelRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/FieldOfView.h"
#include "game/ai/NPCController.h"
#include "game/entity/EntityExtension.h"
#include "game/units/NPCAdaptor.h"
#include "game/units/Person.h"
#include "tests/support/AuthoredContent.h"

namespace KorvaneTest {
namespace {

using namespace Korvane;

// Checks that later lines dereference are fatal and end the whole test; the rest only record a
// failure, so one run can list several faults of a template. The trace names the template at
// fault.
TEST(PersonTemplates, EveryPersonAndTheVultureLoadWithTheirParts) {
    testsupport::AuthoredContent authored;
    eng::World world;

    // The vulture is added by hand with type id 0, which marks it as the one entry that is not a
    // person.
    std::vector<std::pair<int, std::string>> templates = {{0, "Vulture/Vulture"}};
    for (const auto& [typeId, asset] : authored.EntityRows())
        if (typeId >= 60000 && typeId < 70000) templates.emplace_back(typeId, asset);
    // The vulture and five persons. A new person row has to raise this number, and the check also
    // stops an empty table from letting the loop pass with almost nothing tested.
    ASSERT_EQ(templates.size(), 6u);
    for (const auto& [typeId, asset] : templates) {
        SCOPED_TRACE(asset);
        // A fresh report for each template, so a complaint is blamed on the right one.
        eng::LoadReport report;
        eng::GameObject* go = authored.InstantiateEntity(asset, report);
        ASSERT_NE(go, nullptr) << report.ToString();
        world.Step(0.02f);  // the animator binds and poses once
        // Stricter than asking for errors: the report must hold no text at all.
        EXPECT_TRUE(report.ToString().empty()) << report.ToString();

        EXPECT_NE(go->GetComponent<NPCController>(), nullptr);
        EXPECT_NE(go->GetComponent<eng::NavAgent>(), nullptr);
        EXPECT_NE(go->GetComponent<eng::Collider>(), nullptr);
        EXPECT_NE(go->GetComponent<eng::RigidBody>(), nullptr);
        const auto* model = go->GetComponent<eng::ModelRenderer>();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(model->GetBuilt(), nullptr);
        const auto* animator = go->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller.Get(), nullptr);
        EXPECT_EQ(animator->LayerCount(), 2) << "the game waits on layer 1";
        // Compared by address: the path must lead to the very figure the renderer built, since the
        // clips' curve paths start there.
        EXPECT_EQ(go->GetTransform().Find(animator->clipRoot), &model->GetBuilt()->GetTransform());
        for (const auto& clip : animator->clips) EXPECT_NE(clip.Get(), nullptr);
        // The rest concerns persons only, so the vulture stops here after its own weapon point.
        if (typeId == 0) {
            EXPECT_NE(go->GetTransform().Find("Weapon Point"), nullptr);
            continue;
        }
        EXPECT_EQ(animator->clips.size(), 7u);
        EXPECT_NE(go->GetTransform().Find(Person::FirePoint), nullptr);
        // 60003 is the one hostage; every other person id counts as a soldier, so a second hostage
        // would need to be added here.
        const bool soldier = typeId != 60003;
        EXPECT_EQ(go->GetTag(), soldier ? "Enemy" : "Untagged");
        if (soldier) {
            const auto* adaptor = go->GetComponent<NPCAdaptor>();
            ASSERT_NE(adaptor, nullptr);
            // The adaptor must point at the controller on its own object, or it would steer
            // something else.
            EXPECT_EQ(adaptor->controller.Get(), go->GetComponent<NPCController>());
            const eng::Transform* hint = go->GetTransform().Find(Person::HintPoint);
            ASSERT_NE(hint, nullptr);
            EXPECT_FALSE(hint->GetGameObject().ActiveSelf()) << "shown only while investigating";
            const auto* fov = go->GetComponentInChildren<FieldOfView>(true);
            ASSERT_NE(fov, nullptr);
            EXPECT_NE(fov->viewMeshFilter.Get(), nullptr);
        } else {
            EXPECT_EQ(go->GetComponentInChildren<FieldOfView>(true), nullptr) << "hostages see nothing";
        }
        const eng::Transform* ragdoll = go->GetTransform().Find("Ragdoll");
        ASSERT_NE(ragdoll, nullptr);
        std::vector<eng::RigidBody*> bones;
        // The search starts at "Ragdoll", which keeps the person's own body on the root out of the
        // count.
        ragdoll->GetGameObject().GetComponentsInChildren<eng::RigidBody>(bones, true);
        EXPECT_EQ(bones.size(), 11u);
        // While the person is alive the bones must neither be moved by physics nor touch anything.
        // Each bone has its collider on the same object as its body.
        for (const eng::RigidBody* bone : bones) {
            EXPECT_TRUE(bone->IsKinematic()) << bone->GetName();
            EXPECT_FALSE(bone->GetGameObject().GetComponent<eng::Collider>()->IsEnabled()) << bone->GetName();
        }
        std::vector<eng::Joint*> joints;
        ragdoll->GetGameObject().GetComponentsInChildren<eng::Joint>(joints, true);
        // Eleven bones joined in one tree need 11 - 1 = 10 joints.
        EXPECT_EQ(joints.size(), 10u) << "every bone but the hips hangs on its parent";
        // A joint without a connected body would not tie its bone to the figure.
        for (const eng::Joint* joint : joints)
            EXPECT_NE(joint->connectedBody.Get(), nullptr) << joint->GetName();
    }
}

}  // namespace
}  // namespace KorvaneTest
