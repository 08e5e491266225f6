#pragma once
#include <memory>

#include "packages/haptics/IHapticsBackend.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace pkg {

/// Rumble through SDL2: the first game controller that can rumble, else the first haptic device
/// with rumble support. SDL's game-controller and haptic subsystems are initialised only by
/// `TryOpen` and shut down with the backend.
class SdlRumbleHaptics final : public IHapticsBackend {
public:
    /// A backend on the first rumble device, or null when there is none or SDL cannot look
    /// (headless, no permissions): then there are no haptics.
    static std::unique_ptr<SdlRumbleHaptics> TryOpen();
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    const char* Name() const override { return m_controller ? "sdl-controller" : "sdl-haptic"; }
    void Play(HapticType type, const HapticPattern& pattern) override;

private:
    SdlRumbleHaptics(_SDL_GameController* controller, _SDL_Haptic* haptic, unsigned subsystems);

    _SDL_GameController* m_controller = nullptr;
    _SDL_Haptic* m_haptic = nullptr;
    unsigned m_subsystems = 0;  // the SDL subsystems this backend initialised
};

}  // namespace pkg
