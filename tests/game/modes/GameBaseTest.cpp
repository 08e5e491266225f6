/*
 * Checks the flags and the time scale that the base game mode keeps, using a minimal mode without
 * a stage. The tests drive Initialize, StartGame, PauseGame, QuitGame and Shutdown in different
 * orders and read the flags after them. The time scale is global to the process, so a mode that
 * ends while paused has to give it back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "game/modes/GameBase.h"

namespace {

using Korvane::GameBase;

// Counts the begins, which the flag alone could not show: it reads true after one begin or two.
class PlainGame final : public GameBase {
public:
    Korvane::GameMode GameMode() const override { return Korvane::GameMode::Survival; }
    void OnGameBegin() override {
        GameBase::OnGameBegin();
        ++begins;
    }
    int begins = 0;
};

class GameBaseTest : public ::testing::Test {
protected:
    // Set before and after each test, so a scale left by one cannot leak into the next.
    GameBaseTest() { eng::Time::SetTimeScale(1.f); }
    ~GameBaseTest() override { eng::Time::SetTimeScale(1.f); }
    eng::World world;
    PlainGame game;
};

TEST_F(GameBaseTest, StartGameBeginsOnceAndInitializeClearsTheFlags) {
    game.Initialize();
    EXPECT_FALSE(game.GameBegin());
    game.StartGame();
    game.StartGame();
    EXPECT_TRUE(game.GameBegin());
    EXPECT_EQ(game.begins, 1);
    game.QuitGame();
    EXPECT_TRUE(game.GameOver());
    game.Initialize();
    EXPECT_FALSE(game.GameBegin());
    EXPECT_FALSE(game.GameOver());
    EXPECT_FALSE(game.GamePause());
}

TEST_F(GameBaseTest, PausingTwiceAndResumingOnceRestoresTheFirstSavedScale) {
    game.Initialize();
    eng::Time::SetTimeScale(0.5f);
    game.PauseGame(true);
    EXPECT_EQ(eng::Time::GetTimeScale(), 0.f);
    // The scale is 0 by now. Saving it again would lose the 0.5 and leave time stopped after the
    // resume.
    game.PauseGame(true);
    EXPECT_TRUE(game.GamePause());
    game.PauseGame(false);
    EXPECT_EQ(eng::Time::GetTimeScale(), 0.5f);
    EXPECT_FALSE(game.GamePause());
}

TEST_F(GameBaseTest, QuitWhilePausedRestoresTimeAndEndsTheStage) {
    game.Initialize();
    game.StartGame();
    game.PauseGame(true);
    game.QuitGame();
    EXPECT_EQ(eng::Time::GetTimeScale(), 1.f);
    EXPECT_FALSE(game.GamePause());
    EXPECT_TRUE(game.GameOver());
    game.Shutdown();
    EXPECT_FALSE(game.GameOver());
}

TEST_F(GameBaseTest, LeavingOrRestartingAPausedStageRestartsTime) {
    // Both ways out of a paused stage must restore the scale, with no PauseGame(false) in between.
    for (bool viaShutdown : {true, false}) {
        SCOPED_TRACE(viaShutdown ? "shutdown" : "initialize again");
        game.Initialize();
        game.PauseGame(true);
        if (viaShutdown)
            game.Shutdown();
        else
            game.Initialize();
        EXPECT_EQ(eng::Time::GetTimeScale(), 1.f);
        EXPECT_FALSE(game.GamePause());
    }
}

}  // namespace
