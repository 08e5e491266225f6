#pragma once

namespace fw {

/// Where a framework component is ticked within the framework root's update (lower first).
/// Load completions come first so their events are delivered in the same frame's event drain,
/// before the procedure sees the frame.
struct FrameworkUpdateOrder {
    static constexpr int Loads = 100;      ///< resource, data table, config, dictionary completions
    static constexpr int Scenes = 150;     ///< scene load completions
    static constexpr int Entities = 200;   ///< pending shows, then shown entities' updates
    static constexpr int Events = 300;     ///< the queued-event drain
    static constexpr int Procedure = 400;  ///< the current procedure's OnUpdate
    static constexpr int Sound = 500;
    static constexpr int Default = 1000;   ///< game components built on FrameworkComponent
};

}  // namespace fw
