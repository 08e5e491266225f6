// Every weapon, bullet and beam the "Entity" table names has a template that loads with its
// model and carries the parts the code looks for.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ModelRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/LoadReport.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/FieldOfView.h"
#include "game/units/Bullet.h"
#include "game/units/Laser.h"
#include "game/units/LaserHelper.h"
#include "game/units/Weapon.h"
#include "tests/support/AuthoredContent.h"

namespace KorvaneTest {
namespace {

using namespace Korvane;

// Walks the authored entity rows, picks weapons, bullets and the laser by id range, instantiates
// each picked template and checks the parts that its kind needs. A new kind outside these ranges
// is skipped silently, so it needs a range of its own here.
TEST(Templates, EveryWeaponBulletAndBeamLoadsWithItsParts) {
    testsupport::AuthoredContent authored;
    eng::World world;

    int checked = 0;
    for (const auto& [typeId, asset] : authored.EntityRows()) {
        const bool weapon = typeId >= 30000 && typeId < 31000;
        const bool bullet = typeId >= 50000 && typeId < 51000;
        const bool laser = typeId == 90000;
        if (!weapon && !bullet && !laser) continue;
        SCOPED_TRACE(asset);
        eng::LoadReport report;
        eng::GameObject* go = authored.InstantiateEntity(asset, report);
        ASSERT_NE(go, nullptr) << report.ToString();
        // A template can instantiate and still have reported problems, so an empty report is
        // required as well as an object.
        EXPECT_TRUE(report.ToString().empty()) << report.ToString();
        if (weapon) {
            EXPECT_NE(go->GetComponent<Weapon>(), nullptr);
            EXPECT_NE(go->GetTransform().Find(Weapon::FirePoint), nullptr);
            const auto* fov = go->GetComponentInChildren<FieldOfView>(true);
            ASSERT_NE(fov, nullptr);
            EXPECT_NE(fov->viewMeshFilter.Get(), nullptr);
            // The view cone needs both masks: one picks what it can target, the other what blocks
            // the sight. A wrong layer name in the content would show up here.
            EXPECT_EQ(fov->targetMask, eng::Layers::Mask({"Targetable Object"}));
            EXPECT_EQ(fov->obstacleMask, eng::Layers::Mask({"Obstacles"}));
            EXPECT_EQ(go->GetComponent<eng::Collider>(), nullptr);
        } else if (bullet) {
            EXPECT_NE(go->GetComponent<Bullet>(), nullptr);
            // Bullet 50007 is a beam: it carries a LaserHelper and is excused from the collider,
            // the body and the model that the other bullets must have.
            if (typeId == 50007) {
                EXPECT_NE(go->GetComponentInChildren<LaserHelper>(true), nullptr);
            } else {
                const auto* collider = go->GetComponent<eng::Collider>();
                ASSERT_NE(collider, nullptr);
                // A trigger on a kinematic body reports contacts without being pushed about by the
                // physics, so the bullet's own code decides its path.
                EXPECT_TRUE(collider->IsTrigger());
                const auto* body = go->GetComponent<eng::RigidBody>();
                ASSERT_NE(body, nullptr);
                EXPECT_TRUE(body->IsKinematic());
                EXPECT_EQ(go->GetLayer(), 0);
            }
        } else {
            EXPECT_NE(go->GetComponent<Laser>(), nullptr);
        }
        if (!laser && typeId != 50007) {
            const auto* model = go->GetComponent<eng::ModelRenderer>();
            ASSERT_NE(model, nullptr);
            // The renderer component can exist without a built model, so its presence alone does
            // not prove that the model loaded.
            EXPECT_NE(model->GetBuilt(), nullptr);
        }
        ++checked;
    }
    // Keeps the test from passing on an empty or shortened table, where the loop would check
    // little or nothing. Being a lower bound of 30, it lets new rows in without an edit.
    EXPECT_GE(checked, 17 + 12 + 1);  // the table's weapons, bullets and the laser
}

}  // namespace
}  // namespace KorvaneTest
