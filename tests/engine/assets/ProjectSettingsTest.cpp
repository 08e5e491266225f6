/*
 * Loads project settings from an in-memory source and checks what reaches both the settings object
 * and a world they are applied to. Problems are read from a LoadReport: an absent file is no
 * error, an unknown key is a warning, and a bad value is an error that leaves the default in
 * place.
 */
#include <gtest/gtest.h>

#include "engine/assets/MemoryAssetSource.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/LoadReport.h"
#include "engine/core/World.h"

namespace {

TEST(AssetProjectSettings, AbsentFileGivesDefaults) {
    eng::MemoryAssetSource source;
    eng::LoadReport report;
    const eng::ProjectSettings settings = eng::ProjectSettings::Load(source, report);
    EXPECT_FALSE(report.HasErrors());
    EXPECT_EQ(settings.layers[5], "UI");
    EXPECT_EQ(settings.fixedDeltaTime, 0.02f);
    EXPECT_EQ(settings.gravity, (eng::Vector3{0, -9.81f, 0}));
}

TEST(AssetProjectSettings, FileSetsLayersTagsAndStepAndBadValuesKeepDefaults) {
    eng::MemoryAssetSource source;
    source.Add("ProjectSettings.json", R"({"layers": {"10": "Hazards"}, "tags": ["Enemy", "BlockDoor"],
        "gravity": [0, -20, 0], "fixedDeltaTime": 0.01, "sortingLayers": []})");
    eng::LoadReport report;
    report.SetLogging(false);
    const eng::ProjectSettings settings = eng::ProjectSettings::Load(source, report);
    EXPECT_FALSE(report.HasErrors()) << report.ToString();
    EXPECT_EQ(report.WarningCount(), 1u);  // sortingLayers is not ours
    EXPECT_TRUE(settings.HasTag("BlockDoor"));
    EXPECT_EQ(settings.gravity.y, -20.f);
    eng::World world;
    settings.Apply(world);
    EXPECT_EQ(world.LayerNames().Index("Hazards"), 10);
    // The file names only layer 10, so the built-in name at 9 must survive: file layers are merged
    // over the defaults.
    EXPECT_EQ(world.LayerNames().Index("Obstacles"), 9);
    EXPECT_EQ(world.Clock().fixedDeltaTime, 0.01f);

    // Three faults give three errors: a negative step, layer index 40, and a string where gravity
    // needs a vector.
    source.Add("ProjectSettings.json", R"({"fixedDeltaTime": -1, "layers": {"40": "X"}, "gravity": "down"})");
    report = eng::LoadReport();
    report.SetLogging(false);
    const eng::ProjectSettings bad = eng::ProjectSettings::Load(source, report);
    EXPECT_EQ(report.ErrorCount(), 3u) << report.ToString();
    EXPECT_NE(report.ToString().find("ProjectSettings.json: layers.40: expected a layer index"), std::string::npos)
        << report.ToString();
    EXPECT_EQ(bad.fixedDeltaTime, 0.02f);
    EXPECT_EQ(bad.gravity.y, -9.81f);
}

}  // namespace
