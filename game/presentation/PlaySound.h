#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class ComponentRegistry;
class Reflector;
}  // namespace eng

namespace Korvane {

/// Scene component: plays row `SoundID` of the sound table (no bound entity) each time it is
/// enabled, through the sound manager in fw::Registry.
class PlaySound final : public eng::Behaviour {
public:
    /// Row id of table "Sound".
    int SoundID = 0;

    static void Reflect(eng::Reflector& r);

    void OnEnable() override;
};

/// Registers the presentation's scene components ("PlaySound", "CameraController",
/// "TouchControlComponent") and the stick they use ("VirtualJoystick").
void RegisterPresentationComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
