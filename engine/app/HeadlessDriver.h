#pragma once

namespace eng {

class Engine;

/// Runs an engine without a window: a fixed frame time, as fast as the CPU allows, until a
/// frame or game-time limit is reached or the engine asks to quit.
class HeadlessDriver {
public:
    struct Limits {
        int maxFrames = 0;       ///< 0: no frame limit
        double maxSeconds = 0;   ///< scaled game seconds; 0: no limit
        float frameTime = 1.f / 60.f;
    };
    struct Result {
        int frames = 0;
        double gameSeconds = 0;
        double realSeconds = 0;  ///< simulated real time (frames × frame time)
    };

    /// With neither limit set the run ends only when the engine asks to quit.
    static Result Run(Engine& engine, const Limits& limits);
};

}  // namespace eng
