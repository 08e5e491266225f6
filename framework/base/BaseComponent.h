#pragma once
#include <optional>

#include "framework/base/FrameworkComponent.h"
#include "framework/base/Language.h"

namespace eng {
class ComponentRegistry;
}

namespace fw {

/// Game-wide switches: the game speed (the engine's time scale) and the editor-only settings,
/// which are fixed here since there is no editor build.
class BaseComponent final : public FrameworkComponent {
public:
    /// Scaled seconds per real second; 0 pauses.
    float GetGameSpeed() const;
    /// [Limit: >= 0; negative values are taken as 0]
    void SetGameSpeed(float speed);
    void ResetNormalGameSpeed() { SetGameSpeed(1.f); }
    bool IsGamePaused() const { return GetGameSpeed() <= 0.f; }
    bool IsNormalGameSpeed() const { return GetGameSpeed() == 1.f; }

    /// Always false: assets come from the content root, never from editor paths.
    bool EditorResourceMode() const { return false; }
    /// Always none: the language comes from settings or the system.
    std::optional<Language> EditorLanguage() const { return std::nullopt; }
};

/// Registers this library's components for scenes ("FrameworkRoot", "BaseComponent").
void RegisterBaseComponents(eng::ComponentRegistry& registry);

}  // namespace fw
