#pragma once
// SDL events into the engine's input state.
//
//   mouse       the left button is finger 0 (Began on press, Moved while held, Ended on release);
//               mouse events SDL makes up from touches are ignored, so a finger counts once
//   touch       each finger gets the lowest free pointer id from 1 up, for as long as it is down
//   keyboard    physical keys (scancodes, so WASD sits where it should on any layout) into Key
//   gamepad     game-controller API with hot-plug; left stick → "Horizontal"/"Vertical",
//               A → Return (confirm), B → Escape, d-pad → arrow keys
// Positions are converted from window points to screen pixels with a bottom-left origin.
// Window events (resize, quit, focus) are the driver's business.

#include <cstdint>
#include <utility>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class InputState;
enum class Key : int;

class SdlInput {
public:
    explicit SdlInput(InputState& state);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// How window points map to screen pixels (call on start and after every resize).
    void SetMapping(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    /// Feeds one event; true when it was an input event.
    bool Handle(const SDL_Event& event);
    /// Releases everything held (focus lost).
    void ReleaseAll();

    /// The engine key for an SDL scancode, or Key::Unknown.
    static Key FromScancode(int scancode);
    int ControllerCount() const { return static_cast<int>(m_controllers.size()); }

private:
    int FingerPointer(int64_t finger, bool allocate);
    void StickAxis(float value, bool vertical);

    InputState& m_state;
    float m_scaleX = 1.f, m_scaleY = 1.f;
    int m_screenHeight = 1;
    int m_screenWidth = 1;
    bool m_mouseDown = false;
    bool m_gamepadInit = false;
    std::vector<std::pair<int64_t, int>> m_fingers;  // SDL finger id → pointer id
    std::vector<std::pair<int32_t, _SDL_GameController*>> m_controllers;
};

}  // namespace eng
