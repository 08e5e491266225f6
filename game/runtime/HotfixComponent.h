#pragma once
#include "framework/base/FrameworkComponent.h"

namespace eng {
class ComponentRegistry;
}

namespace Korvane {

class IWindowManager;

/// The framework component that starts the runtime library. On its first frame it swaps in
/// the game's resource helper, sets the window manager's reference resolution (1080 x 1920,
/// stretching), starts the timer service, then the window manager, and from then on exposes
/// the window manager as `UI()`.
class HotfixComponent final : public fw::FrameworkComponent {
public:
    static constexpr float ResolutionWidth = 1080.f;
    static constexpr float ResolutionHeight = 1920.f;

    /// The window manager; null before the first frame or when the UI library is absent.
    IWindowManager* UI() const { return m_ui; }
    /// True once the start-up has run.
    bool IsStarted() const { return m_started; }

    void Start() override;

private:
    IWindowManager* m_ui = nullptr;
    bool m_started = false;
};

/// Registers the runtime library's scene components ("HotfixComponent").
void RegisterRuntimeComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
