/*
 * Checks when procedures are initialised, entered, updated, left and destroyed relative to world
 * frames. Each hook writes its name and the frame number to one global log, and the tests compare
 * that log after stepping the world. The fixture registers the procedure types by name and
 * configures the component with those names before the first step, because the machine starts
 * during that step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/base/FrameworkRoot.h"
#include "framework/log/LogCapture.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/procedure/ProcedureRegistry.h"

namespace {

// Global because the procedures are made through the registry and get no reference to the fixture.
// SetUp clears it so that entries do not carry over between tests.
std::vector<std::string> g_log;

// Needed because ProcedureLaunch names this type in its state change before the class is defined.
class ProcedureMenu;

// Logs each hook as "<name>.<hook>@<frame>".
template <const char* Name>
class Logged : public fw::Procedure {
protected:
    void Note(const char* hook) { g_log.push_back(std::string(Name) + "." + hook + "@" + std::to_string(eng::Time::FrameCount())); }
    void OnInit(fw::ProcedureFsm&) override { Note("Init"); }
    void OnEnter(fw::ProcedureFsm&) override { Note("Enter"); }
    void OnLeave(fw::ProcedureFsm&, bool isShutdown) override { Note(isShutdown ? "Leave(shutdown)" : "Leave"); }
    void OnDestroy(fw::ProcedureFsm&) override { Note("Destroy"); }
};

// Named arrays are used because a string literal cannot be a template argument.
constexpr char kLaunch[] = "Launch";
constexpr char kMenu[] = "Menu";

class ProcedureLaunch : public Logged<kLaunch> {
protected:
    void OnUpdate(fw::ProcedureFsm& fsm, float, float) override {
        Note("Update");
        // Stored in the machine and not in this procedure, so the value is still there once Menu
        // has become current.
        fsm.SetInt("NextSceneId", 3);
        ChangeState<ProcedureMenu>(fsm);
        Note("AfterChange");  // leave and enter already ran
    }
};

class ProcedureMenu : public Logged<kMenu> {
protected:
    void OnUpdate(fw::ProcedureFsm& fsm, float, float) override {
        Note("Update");
        sceneId = fsm.GetInt("NextSceneId");
    }

public:
    // Starts at a value other than the 3 that Launch stores, so the test can tell that Menu really
    // read it.
    int sceneId = 0;
};

// A launch-scene behaviour: its Start must run before the machine starts.
class StartProbe : public eng::Behaviour {
public:
    void Start() override { g_log.push_back("Probe.Start@" + std::to_string(eng::Time::FrameCount())); }
};

class ProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The component refers to procedures by these strings, so the types must be registered
        // before the first step.
        fw::ProcedureRegistry::Register<ProcedureLaunch>("Korvane.ProcedureLaunch");
        fw::ProcedureRegistry::Register<ProcedureMenu>("Korvane.ProcedureMenu");
        auto* go = eng::GameObject::Create("Framework");
        go->AddComponent<fw::FrameworkRoot>();
        procedures = go->AddComponent<fw::ProcedureComponent>();
        procedures->availableProcedureTypeNames = {"Korvane.ProcedureLaunch", "Korvane.ProcedureMenu"};
        procedures->entranceProcedureTypeName = "Korvane.ProcedureLaunch";
        eng::GameObject::Create("Probe")->AddComponent<StartProbe>();
    }
    // The registry outlives the fixture, so it is emptied for the next test's registrations.
    void TearDown() override { fw::ProcedureRegistry::Clear(); }

    eng::World world;
    fw::ProcedureComponent* procedures = nullptr;
};

}  // namespace

TEST_F(ProcedureTest, StartsAfterLaunchSceneStartsAndChangesLeaveOldThenEnterNewWithUpdateNextFrame) {
    EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
    world.Step(1 / 60.f);  // frame 1: starts, enters; no update yet
    world.Step(1 / 60.f);  // frame 2: Launch updates and changes to Menu
    world.Step(1 / 60.f);  // frame 3: Menu's first update
    // Both procedures are initialised before the entrance one is entered. In frame 2 the change
    // runs inside Launch's update, so "AfterChange" follows Menu's enter, and Menu has to wait
    // until frame 3 for its own update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Probe.Start@1", "Launch.Init@1", "Menu.Init@1", "Launch.Enter@1",
                                               "Launch.Update@2", "Launch.Leave@2", "Menu.Enter@2",
                                               "Launch.AfterChange@2", "Menu.Update@3"}));
    auto* menu = procedures->GetProcedure<ProcedureMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(procedures->CurrentProcedure(), menu);
    EXPECT_EQ(menu->sceneId, 3);  // variables travel across procedures
    EXPECT_NE(procedures->GetProcedure<ProcedureLaunch>(), nullptr);

    g_log.clear();
    eng::Object::Destroy(procedures);
    world.Step(1 / 60.f);  // destruction is deferred to the end of the frame
    // The component still updates once in frame 4 before it goes. Only the current procedure is
    // left, with the shutdown flag set, and then both are destroyed.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Menu.Update@4", "Menu.Leave(shutdown)@4", "Launch.Destroy@4",
                                               "Menu.Destroy@4"}));
}

TEST_F(ProcedureTest, ChangeFromOutsideTheProcedureUpdateStillWaitsForTheNextFrame) {
    // One step only: Launch has been entered but not updated, so it has not yet changed to Menu by
    // itself.
    world.Step(1 / 60.f);
    g_log.clear();
    // As an event handler would, earlier in the frame than the procedure's update.
    procedures->GetFsm()->ChangeState<ProcedureMenu>();
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    // Leave and enter run inside the ChangeState call, while the frame count is still 1. The first
    // update comes with the next step, in frame 2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Launch.Leave@1", "Menu.Enter@1", "Menu.Update@2", "Menu.Update@3"}));
}

TEST_F(ProcedureTest, BadConfigurationIsReportedAndNothingStarts) {
    // Set before the first step, since the names are read when the machine starts. Menu is
    // registered, but the second name is not.
    procedures->availableProcedureTypeNames = {"Korvane.ProcedureMenu", "Korvane.ProcedureMissing"};
    fw::LogCapture log(fw::LogLevel::Error);
    world.Step(1 / 60.f);
    world.Step(1 / 60.f);
    EXPECT_FALSE(procedures->IsStarted());
    EXPECT_TRUE(log.Contains(fw::LogLevel::Error, "Korvane.ProcedureMissing"));
    // The probe shows that the world did run. Menu logs no init although its name is valid, so one
    // bad name stops the whole start.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Probe.Start@1"}));
}

TEST(ProcedureScene, TheComponentIsMadeByNameWithItsConfiguration) {
    auto& registry = eng::ComponentRegistry::Instance();
    fw::RegisterProcedureComponents(registry);
    const eng::ComponentType* type = registry.Find("ProcedureComponent");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> fields;
    for (const auto& f : type->fields) fields.push_back(f.name);
    // Checks the names and also their order, so a renamed, added or reordered field fails here.
    EXPECT_EQ(fields, (std::vector<std::string>{"availableProcedureTypeNames", "entranceProcedureTypeName"}));
    EXPECT_NE(registry.Create("ProcedureComponent"), nullptr);
}
