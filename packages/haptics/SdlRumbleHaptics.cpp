/*
 * Finds a device that can rumble through SDL and plays patterns on it. TryOpen tries game
 * controllers first and haptic devices second, and hands the open handle, together with the
 * subsystem flag that goes with it, to the new backend. Play then uses whichever handle is set,
 * and the destructor gives both handle and subsystem back.
 */
#include "packages/haptics/SdlRumbleHaptics.h"

#include <algorithm>
#include <cstdint>

#include <SDL_gamecontroller.h>
#include <SDL_haptic.h>
#include <SDL.h>
#include <spdlog/spdlog.h>

namespace pkg {

namespace {

// Scales to SDL's 16-bit motor range. Clamping first keeps the cast in range, and the fraction is
// cut off: 0.5 gives 32767.
std::uint16_t Strength(float v) { return static_cast<std::uint16_t>(std::clamp(v, 0.f, 1.f) * 65535.f); }

// The returned controller is open and belongs to the caller; those without rumble are closed again
// before the search moves on.
SDL_GameController* OpenRumbleController() {
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller)) return controller;
        SDL_GameControllerClose(controller);
    }
    return nullptr;
}

SDL_Haptic* OpenRumbleDevice() {
    for (int i = 0, n = SDL_NumHaptics(); i < n; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        // SDL needs the rumble effect initialised before SDL_HapticRumblePlay can work, so a
        // device that fails this step counts as unusable.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return haptic;
        SDL_HapticClose(haptic);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<SdlRumbleHaptics> SdlRumbleHaptics::TryOpen() {
    // Controllers report their rumble motors through the joystick layer; plain haptic devices
    // through the haptic one. Each subsystem is shut again when it finds nothing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_GameController* controller = OpenRumbleController())
            return std::unique_ptr<SdlRumbleHaptics>(new SdlRumbleHaptics(controller, nullptr, SDL_INIT_GAMECONTROLLER));
        // SDL counts subsystem initialisations, so each successful init needs one matching quit.
        // On success the backend's destructor makes that call instead.
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    } else {
        spdlog::debug("Haptics: no game controllers ({})", SDL_GetError());
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
        if (SDL_Haptic* haptic = OpenRumbleDevice())
            return std::unique_ptr<SdlRumbleHaptics>(new SdlRumbleHaptics(nullptr, haptic, SDL_INIT_HAPTIC));
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    } else {
        spdlog::debug("Haptics: no haptic devices ({})", SDL_GetError());
    }
    return nullptr;
}

SdlRumbleHaptics::SdlRumbleHaptics(SDL_GameController* controller, SDL_Haptic* haptic, unsigned subsystems)
    : m_controller(controller), m_haptic(haptic), m_subsystems(subsystems) {}

SdlRumbleHaptics::~SdlRumbleHaptics() {
    // Handles are closed before their subsystem is shut down, since they belong to it.
    if (m_controller) SDL_GameControllerClose(m_controller);
    if (m_haptic) SDL_HapticClose(m_haptic);
    if (m_subsystems) SDL_QuitSubSystem(m_subsystems);
}

void SdlRumbleHaptics::Play(HapticType, const HapticPattern& pattern) {
    // A device unplugged since opening just fails the call; there is nothing to recover.
    if (m_controller) {
        SDL_GameControllerRumble(m_controller, Strength(pattern.lowFrequency), Strength(pattern.highFrequency),
                                 pattern.durationMs);
    } else if (m_haptic) {
        // This call takes a single strength, so the stronger motor value stands for both:
        // Selection's 0 and 0.3 play at 0.3.
        SDL_HapticRumblePlay(m_haptic, std::max(pattern.lowFrequency, pattern.highFrequency), pattern.durationMs);
    }
}

}  // namespace pkg
