// A long headless run of the real game stays flat: it reaches the first stage, which waits for
// the player with its wave on the clock, while the live objects, the procedure history, the null
// device's log and the log lines at info level stay bounded.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullSoundDevice.h"
#include "engine/core/HandleTable.h"
#include "engine/core/Scene.h"
#include "framework/log/LogCapture.h"
#include "game/flow/ProcedureBase.h"
#include "game/flow/ProcedureMain.h"
#include "tests/support/BootedGame.h"

namespace {

struct Sample {
    std::size_t liveObjects = 0;
    std::size_t sceneObjects = 0;
    std::size_t history = 0;
    std::size_t deviceLog = 0;
};

TEST(LongRun, TwentyThousandFramesStayFlat) {
    fw::LogCapture log(fw::LogLevel::Info);  // outlives the game: its teardown is captured too
    testsupport::BootedGame game;
    ASSERT_TRUE(game.Boot());

    auto* audio = game->GetWorld().GetSystem<eng::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    const auto* device = dynamic_cast<const eng::NullSoundDevice*>(&audio->Device());
    ASSERT_NE(device, nullptr);
    auto sample = [&] {
        Sample s;
        s.liveObjects = eng::HandleTable::Instance().LiveCount();
        for (const auto& scene : game->GetWorld().Scenes()) s.sceneObjects += scene->ObjectCount();
        s.history = Korvane::ProcedureBase::History().size();
        s.deviceLog = device->Log().size();
        return s;
    };

    game.Step(2000);  // well into the first stage
    const Sample warm = sample();
    const std::size_t enteredWarm = Korvane::ProcedureBase::HistoryCount();
    log.Clear();
    Sample peak = warm;
    for (int block = 0; block < 18; ++block) {
        game.Step(1000);
        const Sample s = sample();
        peak.liveObjects = std::max(peak.liveObjects, s.liveObjects);
        peak.sceneObjects = std::max(peak.sceneObjects, s.sceneObjects);
        peak.history = std::max(peak.history, s.history);
        peak.deviceLog = std::max(peak.deviceLog, s.deviceLog);
    }

    EXPECT_EQ(Korvane::ProcedureBase::HistoryCount(), enteredWarm) << "the stage waits for the player";
    EXPECT_EQ(Korvane::ProcedureBase::History().back(), "ProcedureMain");
    // The stage's objects come and go; the worst moment may hold one more stage's worth.
    EXPECT_LE(peak.liveObjects, warm.liveObjects * 2 + 100);
    EXPECT_LE(peak.sceneObjects, warm.sceneObjects * 2 + 100);
    EXPECT_LE(peak.history, 129u);
    EXPECT_LE(peak.deviceLog, eng::NullSoundDevice::LogCapacity);
    // Routine events (scene loads) log at debug: 18,000 frames write a handful of info lines.
    EXPECT_LT(log.Lines().size(), 50u) << (log.Lines().empty() ? "" : log.Lines().back().text);
}

}  // namespace
