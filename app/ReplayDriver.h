#pragma once
#include "app/ReplayFile.h"

namespace eng {
class Engine;
}

namespace korvane_app {

/// --replay FILE: steps the engine once per recorded frame with that frame's length, after
/// injecting the input recorded before it, until the frames run out or the engine asks to quit.
class ReplayDriver {
public:
    struct Result {
        int frames = 0;
        double gameSeconds = 0;
    };
    static Result Run(eng::Engine& engine, const ReplayFile& replay);
};

}  // namespace korvane_app
