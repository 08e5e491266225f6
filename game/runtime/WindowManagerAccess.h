#pragma once

namespace Korvane {

class IWindowManager;

/// Where the runtime finds the window manager of the current run: the manager announces
/// itself in its world when it is made and leaves when it goes. Without one (or without a
/// world) there are no windows to configure or destroy.
class WindowManagerAccess {
public:
    WindowManagerAccess() = delete;

    /// Makes `manager` the current world's window manager (null: none). Needs a world.
    static void Set(IWindowManager* manager);
    /// Forgets `manager` if it is the current world's one.
    static void Leave(const IWindowManager* manager);
    /// The current world's window manager, or null.
    static IWindowManager* Get();
};

}  // namespace Korvane
