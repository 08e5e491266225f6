#pragma once

namespace eng {
class Engine;
}

namespace korvane_app {

/// Turns SIGINT and SIGTERM into a clean stop while it lives: the engine attached is asked
/// to quit, so the driver ends the frame it is in and the run writes its report and exits as
/// after any other stop. A signal that comes before an engine is attached is kept and acted
/// on at `Attach`. A second signal ends the process at once (the default action), for a run
/// that no longer reaches the end of a frame. Installed before SDL starts, these handlers
/// are the ones that count (SDL only takes signals nobody handles).
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The engine to stop; null detaches (before the engine goes).
    void Attach(eng::Engine* engine);
    /// The signal caught since construction; 0 when none.
    static int Received();
};

}  // namespace korvane_app
