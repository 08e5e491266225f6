/*
 * Loads colliders and rigid bodies from JSON text and checks that the values reach the components,
 * shape a raycast, are written back out and survive cloning. Read parses the text and instantiates
 * its objects, gathering problems in a LoadReport that the tests inspect. Component types must be
 * registered first, since the JSON names them as strings, and the physics fixture is built before
 * any of them is created.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadReport.h"
#include "engine/core/ObjectSerializer.h"
#include "engine/core/ReadContext.h"
#include "engine/core/WriteContext.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace phys;
using Json = nlohmann::json;

namespace {

class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test on the one registry instance, so registering the same types again
        // must do no harm.
        eng::RegisterCoreComponents(eng::ComponentRegistry::Instance());
        eng::RegisterPhysicsComponents(eng::ComponentRegistry::Instance());
        report.SetLogging(false);
    }
    // Gives the first root only, or null when nothing was instantiated; malformed JSON makes parse
    // throw.
    eng::GameObject* Read(const char* text) {
        eng::ReadContext ctx("unit.tmpl.json", report);
        const auto roots = eng::ObjectSerializer::Instantiate(Json::parse(text), ctx);
        return roots.empty() ? nullptr : roots[0];
    }
    PhysicsFixture f;
    eng::LoadReport report;
};

TEST_F(PhysicsComponentsTest, FieldsLoadIntoLiveShapesAndWriteBack) {
    eng::GameObject* go = Read(R"({"objects": [{"id": 1, "name": "Soldier", "components": [
        {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.3, "height": 1.8, "direction": 2, "isTrigger": true},
        {"type": "RigidBody", "mass": 70, "drag": 1, "angularDrag": 0.5, "useGravity": false, "isKinematic": true,
         "freezeRotation": true}]}]})");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    auto* capsule = go->GetComponent<eng::CapsuleCollider>();
    auto* body = go->GetComponent<eng::RigidBody>();
    ASSERT_TRUE(capsule && body);
    EXPECT_EQ(capsule->GetCenter(), (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(capsule->GetRadius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->GetHeight(), 1.8f);
    EXPECT_EQ(capsule->GetDirection(), 2);
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_FLOAT_EQ(body->GetMass(), 70.f);
    EXPECT_TRUE(body->IsKinematic() && body->GetFreezeRotation() && !body->GetUseGravity());
    EXPECT_EQ(capsule->AttachedRigidBody(), body);
    // The loaded shape is what physics uses: 0.9 m half-length along Z, raised by the centre.
    f.Step();
    eng::RayHit hit;
    // The ray starts at z = 10 and meets the cap at z = 0.9, so the distance is 9.1. With the
    // default upright axis it would hit the side at z = 0.3, a distance of 9.7. The collider is a
    // trigger and the ray still finds it.
    ASSERT_TRUE(eng::Physics::Raycast({0, 1, 10}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.distance, 10.f - 0.9f, 3e-3f);

    eng::WriteContext out;
    const Json written = eng::ObjectSerializer::WriteObject(*go, out);
    const Json& c = written["components"];
    ASSERT_TRUE(c.is_array());
    // Without the flag, a missing capsule would leave the loop nothing to check and the test would
    // pass.
    bool sawCapsule = false;
    for (const Json& component : c)
        if (component.value("type", "") == "CapsuleCollider") {
            sawCapsule = true;
            EXPECT_EQ(component["direction"], 2);
            EXPECT_EQ(component["isTrigger"], true);
        }
    EXPECT_TRUE(sawCapsule) << written.dump();
}

TEST_F(PhysicsComponentsTest, BadCapsuleAxisIsReportedWithItsPath) {
    // 3 lies past the last axis. Only the bad field is refused; the object and its collider still
    // load.
    eng::GameObject* go = Read(R"({"objects": [{"id": 1, "name": "Bad", "components": [
        {"type": "CapsuleCollider", "direction": 3}]}]})");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<eng::CapsuleCollider>()->GetDirection(), 1) << "keeps the default";
    ASSERT_TRUE(report.HasErrors());
    const std::string text = report.ToString();
    EXPECT_NE(text.find("unit.tmpl.json"), std::string::npos) << text;
    EXPECT_NE(text.find("direction"), std::string::npos) << text;
}

TEST_F(PhysicsComponentsTest, ClonesCarryShapeAndBodySettings) {
    eng::GameObject* original = Object("Crate", {});
    // Three unequal sizes expose swapped axes as well as lost values in the clone.
    Box(*original, {2, 3, 4}, true)->SetCenter({0, 1, 0});
    Body(*original, false, false)->SetMass(5);
    eng::GameObject* copy = eng::Object::Instantiate(*original);
    auto* box = copy->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSize(), (Vector3{2, 3, 4}));
    EXPECT_EQ(box->GetCenter(), (Vector3{0, 1, 0}));
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FLOAT_EQ(copy->GetComponent<eng::RigidBody>()->GetMass(), 5.f);
}

}  // namespace
