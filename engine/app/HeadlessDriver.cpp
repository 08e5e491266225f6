/*
 * Steps an engine in a loop with a fixed frame time and reports the frames run and the time
 * covered.
 */
#include "engine/app/HeadlessDriver.h"

#include "engine/app/Engine.h"

namespace eng {

HeadlessDriver::Result HeadlessDriver::Run(Engine& engine, const Limits& limits) {
    Result result;
    // Kept as a reference because the limit test rereads the time after each step.
    const TimeState& clock = engine.GetWorld().Clock();
    const double startTime = clock.time;
    while (!engine.QuitRequested()) {
        if (limits.maxFrames > 0 && result.frames >= limits.maxFrames) break;
        if (limits.maxSeconds > 0 && clock.time - startTime >= limits.maxSeconds) break;
        engine.Step(limits.frameTime);
        ++result.frames;
    }
    result.gameSeconds = clock.time - startTime;
    result.realSeconds = static_cast<double>(result.frames) * limits.frameTime;
    return result;
}

}  // namespace eng
