#pragma once
// The real game booted headless in this process, as the flow, stage and long-run tests start
// it: an engine on the source tree's content with seed 1, the local store providers with every
// ad completing, and the boot that loads the launch scene. The engine is made at construction,
// so a test may register its own game modes on the engine's world before it boots; it boots at
// `Boot`, which a test asserts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"

namespace testsupport {

class BootedGame {
public:
    static constexpr float kFrame = 1 / 60.f;

    BootedGame();

    /// Boots the game; on failure the reason and the load report.
    ::testing::AssertionResult Boot();

    /// The name of the procedure the running game is in, or "" before it has one.
    static std::string CurrentProcedure();

    eng::Engine& Engine() { return *m_engine; }
    eng::Engine* operator->() { return m_engine.get(); }

    void Step(int frames = 1);
    /// Steps until `done` holds, at most `frames` frames; whether it came to hold.
    template <class F>
    bool StepUntil(int frames, F done) {
        for (int i = 0; i < frames && !done(); ++i) m_engine->Step(kFrame);
        return done();
    }

private:
    std::unique_ptr<eng::Engine> m_engine;
};

}  // namespace testsupport
