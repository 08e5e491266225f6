// Bad controller and clip documents: every problem names the file, the JSON path (or line
// and column) and the reason; nothing crashes, and usable parts survive.

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/LoadReport.h"

namespace {

// Malformed JSON documents are fed to the controller and clip parsers, one table row per test, and
// the outcome is compared with the row: whether an object comes back, and which texts the first
// reported message contains. Both parameterised suites share this row type, with usable standing
// for a clip in the second one. Each test collects messages in its own LoadReport with logging
// turned off, so expected errors stay out of the log. Two plain tests cover what the tables
// cannot: layer positions after a broken layer, and the splitting of curve targets.
struct BadDocument {
    const char* name;
    const char* text;
    const char* where;  // expected in the message: the JSON path or line/column
    const char* why;    // expected in the message: the reason
    bool usable;        // a controller still comes back (bad parts skipped)
};

class BadControllerTest : public ::testing::TestWithParam<BadDocument> {};

// Getting a controller back does not mean the document was fine: the usable rows must return one
// and report an error as well.
TEST_P(BadControllerTest, IsReportedWithFileAndPlace) {
    const BadDocument& c = GetParam();
    eng::LoadReport report;
    report.SetLogging(false);
    auto controller = eng::AnimatorController::Parse(c.text, "Units/Soldier.controller.json", report);
    EXPECT_EQ(controller != nullptr, c.usable);
    // This has to be an ASSERT, because front() on an empty list is undefined. Only the first
    // message is examined, so a new row should hold a single problem or have the expected one
    // reported first.
    ASSERT_TRUE(report.HasErrors());
    const std::string message = report.Messages().front().ToString();
    EXPECT_NE(message.find("Units/Soldier.controller.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
}

// Indices in the expected paths count from 0, while line and column count from 1: in Syntax, the
// third line is four spaces and {"states": [} so the stray brace is its 17th character.
// NumberBeyondADouble uses 1e999, far above a double's limit of about 1.8e308. The last argument
// turns a row's name into the test's suffix, as in
// Documents/BadControllerTest.IsReportedWithFileAndPlace/NoLayers, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadControllerTest,
    ::testing::Values(
        BadDocument{"Syntax", "{\n  \"layers\": [\n    {\"states\": [}\n  ]\n}", "line 3, column 17", "invalid JSON",
                    false},
        BadDocument{"NotAnObject", "[1, 2]", "", "expected an object", false},
        BadDocument{"NumberBeyondADouble", R"({"layers": [{"states": [{"name": "A", "length": 1e999}]}]})", "",
                    "number overflow", false},
        BadDocument{"NoLayers", R"({"parameters": []})", "", "missing \"layers\"", false},
        BadDocument{"LengthNotANumber", R"({"layers": [{"states": [{"name": "A", "length": "long"}]}]})",
                    "layers[0].states[0].length", "expected a number", true},
        BadDocument{"NegativeLength", R"({"layers": [{"states": [{"name": "A", "length": -1}]}]})",
                    "layers[0].states[0]", "0 or more", true},
        BadDocument{"EventOutOfRange",
                    R"({"layers": [{"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "method": "F"}]}]}]})",
                    "layers[0].states[0].events[0]", "time in 0..1", true},
        BadDocument{"UnknownTargetState",
                    R"({"layers": [{"states": [{"name": "A", "length": 1}],
                        "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
                    "layers[0].transitions[0]", "unknown state 'B'", true},
        BadDocument{"UnknownParameter",
                    R"({"layers": [{"states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
                        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})",
                    "layers[0].transitions[0].conditions[0]", "unknown parameter 'Go'", true},
        BadDocument{"ModeDoesNotFitType",
                    R"({"parameters": [{"name": "Go", "type": "bool"}],
                        "layers": [{"states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
                        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "greater", "threshold": 1}]}]}]})",
                    "conditions[0]", "does not apply", true},
        BadDocument{"TransitionThatWouldFireForever",
                    R"({"layers": [{"states": [{"name": "A", "length": 1}], "transitions": [{"from": "*", "to": "A"}]}]})",
                    "layers[0].transitions[0]", "needs conditions or an exit time", true},
        BadDocument{"UnknownParameterType", R"({"parameters": [{"name": "N", "type": "int"}], "layers": [{"states": []}]})",
                    "parameters[0].type", "unknown parameter type 'int'", true}),
    [](const auto& p) { return std::string(p.param.name); });

// The first layer's states are a string instead of an array. It must stay as an empty layer 0,
// because callers address layers by number: if it were dropped, "Upper" would slide from 1 to 0
// and a Play on layer 1 would miss it.
TEST(BadController, ABrokenLayerKeepsTheLaterLayersInPlace) {
    eng::LoadReport report;
    report.SetLogging(false);
    auto controller = eng::AnimatorController::Parse(
        R"({"layers": [{"states": "none"}, {"name": "Upper", "states": [{"name": "Cheer", "length": 2}]}]})",
        "x.controller.json", report);
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->layers.size(), 2u);
    EXPECT_TRUE(controller->layers[0].states.empty());
    EXPECT_EQ(controller->layers[1].states.at(0).name, "Cheer");
}

class BadClipTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(BadClipTest, IsReportedWithFileAndPlace) {
    const BadDocument& c = GetParam();
    eng::LoadReport report;
    report.SetLogging(false);
    auto clip = eng::AnimationClip::Parse(c.text, "UI/Show.anim.json", report);
    EXPECT_EQ(clip != nullptr, c.usable);
    ASSERT_TRUE(report.HasErrors());
    const std::string message = report.Messages().front().ToString();
    EXPECT_NE(message.find("UI/Show.anim.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    // A usable clip has lost its faulty curve altogether, so no half-read curve is left to play.
    // The UnknownWrap row has no curves to begin with and passes for that reason.
    if (clip) {
        EXPECT_TRUE(clip->curves.empty());
    }
}

// Only NoLength gives no clip back. In BadTarget the last segment, "alpha", has no dot to part a
// component type from a property; in BadKey the key is refused for holding three numbers.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadClipTest,
    ::testing::Values(
        BadDocument{"NoLength", R"({"curves": []})", "", "missing \"length\"", false},
        BadDocument{"BadTarget", R"({"length": 1, "curves": [{"target": "Panel/alpha", "keys": [[0, 1]]}]})",
                    "curves[0].target", "path/ComponentType.property", true},
        BadDocument{"BadKey", R"({"length": 1, "curves": [{"target": "CanvasGroup.alpha", "keys": [[0, 1, 2]]}]})",
                    "curves[0].keys[0]", "expected a key", true},
        BadDocument{"UnknownWrap", R"({"length": 1, "wrap": "bounce"})", "wrap", "unknown wrap mode 'bounce'", true}),
    [](const auto& p) { return std::string(p.param.name); });

// The last slash ends the path and the first dot after it ends the type, so a property may contain
// dots itself, as localScale.x does. Type and property must both be present: "Panel/Image." lacks
// the property and "Panel/.alpha" the type.
TEST(AnimationClip, TargetsSplitIntoPathTypeAndProperty) {
    eng::ClipCurve c;
    ASSERT_TRUE(eng::AnimationClip::SplitTarget("Panel/Icon/Transform.localScale.x", c));
    EXPECT_EQ(c.path, "Panel/Icon");
    EXPECT_EQ(c.componentType, "Transform");
    EXPECT_EQ(c.property, "localScale.x");
    ASSERT_TRUE(eng::AnimationClip::SplitTarget("GameObject.active", c));
    EXPECT_EQ(c.path, "");
    EXPECT_FALSE(eng::AnimationClip::SplitTarget("Panel/Image.", c));
    EXPECT_FALSE(eng::AnimationClip::SplitTarget("Panel/.alpha", c));
}

}  // namespace
