#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace Korvane {

/// The shell's way to the loading window (ShellHooks::openLoadingWindow and
/// ::loadingWindowStatus point here once `Install` ran).
class LoadingWindowHooks {
public:
    LoadingWindowHooks() = delete;

    /// Fills the two shell hooks.
    static void Install();
    /// Opens "UILoading" with `status` and, when given, the action run at the animation's end.
    /// False when there is no window manager or the window cannot be opened.
    static bool Open(int32_t status, std::function<void()> animationEnded);
    /// The kept loading model's status; nothing without a window manager or such a model.
    static std::optional<int32_t> Status();
};

}  // namespace Korvane
