// The enemy car templates: the driven cars carry their navigation agent and movement controller
// on the car's own object, read without a complaint; the fixed turret carries neither.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "game/ai/NPCController.h"
#include "game/entity/EntityExtension.h"
#include "tests/support/AuthoredContent.h"

namespace KorvaneTest {
namespace {

using namespace Korvane;

TEST(EnemyCarTemplates, DrivenCarsCarryTheirAgentAndControllerAndTheTurretNone) {
    testsupport::AuthoredContent authored;
    eng::World world;

    struct Case {
        const char* name;
        // True when the template must carry both the agent and the controller, false when it must
        // carry neither.
        bool driven;
    };
    for (const Case& c : {Case{"Raider", true}, Case{"Brute", true}, Case{"CommandTruck", true},
                          Case{"Vortran", true}, Case{"Turret", false}}) {
        SCOPED_TRACE(c.name);
        eng::LoadReport report;
        eng::GameObject* car = authored.InstantiateEntity(std::string("Chariot/") + c.name, report);
        ASSERT_NE(car, nullptr) << report.ToString();
        // A template may load and still leave complaints in the report, so a non-null car is not
        // enough.
        EXPECT_TRUE(report.ToString().empty()) << report.ToString();
        auto* controller = car->GetComponent<NPCController>();
        auto* agent = car->GetComponent<eng::NavAgent>();
        EXPECT_EQ(controller != nullptr, c.driven);
        EXPECT_EQ(agent != nullptr, c.driven);
        // For the turret both pointers are expected to be null, and the checks below dereference
        // them.
        if (!c.driven) continue;
        // The controller must steer the agent on this same object, not merely find one somewhere.
        EXPECT_EQ(controller->Agent(), agent);
        EXPECT_FALSE(agent->rotateTransform) << "the controller turns the car";
        EXPECT_FALSE(agent->IsEnabled()) << "off until the car is shown";
        EXPECT_GT(agent->radius, 0.9f);
        // Only the lowest area bit is required, the one the fixture's own Patroller agent uses;
        // further bits in the mask are allowed.
        EXPECT_EQ(agent->areaMask & 1, 1);
    }
}

}  // namespace
}  // namespace KorvaneTest
