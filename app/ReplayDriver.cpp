/*
 * Feeds recorded frames to the engine in order, setting each frame's screen size and input before
 * stepping it, and reports the steps taken and the game time they covered.
 */
#include "app/ReplayDriver.h"

#include "engine/app/Engine.h"
#include "engine/core/RenderRegistry.h"

namespace korvane_app {

ReplayDriver::Result ReplayDriver::Run(eng::Engine& engine, const ReplayFile& replay) {
    Result result;
    const double start = engine.GetWorld().Clock().time;
    for (const ReplayFile::Frame& frame : replay.frames) {
        // Tested before a step, so the frame during which a quit was requested still counts.
        if (engine.QuitRequested()) break;
        if (frame.screenWidth > 0)
            eng::RenderRegistry::Of(engine.GetWorld()).SetScreenSize(frame.screenWidth, frame.screenHeight);
        for (const eng::InputEvent& e : frame.events) engine.Input().Apply(e);
        engine.Step(frame.dt);
        ++result.frames;
    }
    result.gameSeconds = engine.GetWorld().Clock().time - start;
    return result;
}

}  // namespace korvane_app
