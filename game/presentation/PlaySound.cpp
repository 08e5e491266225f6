/*
 * Starts a table sound when its scene object is enabled, passing whatever the registry returns to
 * SoundExtension, which deals with a null manager, and registers the presentation's components by
 * name.
 */
#include "game/presentation/PlaySound.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflector.h"
#include "framework/base/Registry.h"
#include "framework/sound/SoundComponent.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/SoundExtension.h"
#include "game/presentation/TouchControlComponent.h"
#include "packages/joystick/VirtualJoystick.h"

namespace Korvane {

void PlaySound::Reflect(eng::Reflector& r) { r.Field("SoundID", &PlaySound::SoundID); }

// The returned serial id is dropped, so this component cannot stop the sound later.
void PlaySound::OnEnable() { SoundExtension::PlaySound(fw::Registry::Get<fw::SoundComponent>(), SoundID); }

void RegisterPresentationComponents(eng::ComponentRegistry& registry) {
    registry.Register<PlaySound>("PlaySound");
    registry.Register<CameraController>("CameraController");
    registry.Register<TouchControlComponent>("TouchControlComponent");
    pkg::RegisterJoystickComponents(registry);
}

}  // namespace Korvane
