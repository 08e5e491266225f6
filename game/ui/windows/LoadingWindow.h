#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace Korvane {

/// The procedures' way to the loading window "UILoading" that covers every scene change.
class LoadingWindow {
public:
    LoadingWindow() = delete;

    /// Opens "UILoading" with `status` and, when given, the action run at the animation's end.
    /// False when there is no window manager or the window cannot be opened.
    [[nodiscard]] static bool Open(int32_t status, std::function<void()> animationEnded = {});
    /// The kept loading model's status; nothing without a window manager or such a model.
    static std::optional<int32_t> Status();
};

}  // namespace Korvane
