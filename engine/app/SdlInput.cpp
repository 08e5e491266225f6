/*
 * Turns SDL events into pointer, key and axis input on an InputState. Handle takes one event at a
 * time, converts positions to screen pixels with y pointing up, using the sizes given to
 * SetMapping, and injects the result. Between events it remembers whether the mouse is down, which
 * finger has which pointer id, and which pads are open. Pointer 0 is the mouse; fingers count from
 * 1.
 */
#include "engine/app/SdlInput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/input/InputState.h"

namespace eng {

namespace {
constexpr float kStickDeadZone = 0.2f;
}

// Keeps a reference to the state, which must outlive this object.
SdlInput::SdlInput(InputState& state) : m_state(state) {
    // Touches arrive as touches; the mouse is the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With both hints off, SDL does not mirror touches as mouse events or the reverse, so one
    // press is not reported twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        m_gamepadInit = true;  // connected pads then arrive as device-added events
    else
        spdlog::warn("Gamepads are unavailable: {}", SDL_GetError());
}

SdlInput::~SdlInput() {
    // Pads are closed while the subsystem is still running. The flag below skips the shutdown when
    // the start had failed.
    for (auto& [id, pad] : m_controllers) SDL_GameControllerClose(pad);
    if (m_gamepadInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Mouse positions arrive in window units: with a 540-wide window and a 1080-wide screen the scale
// is 2, so x 100 becomes 200. A window size of zero falls back to scale 1 instead of dividing by
// zero.
void SdlInput::SetMapping(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    m_scaleX = windowWidth > 0 ? static_cast<float>(screenWidth) / static_cast<float>(windowWidth) : 1.f;
    m_scaleY = windowHeight > 0 ? static_cast<float>(screenHeight) / static_cast<float>(windowHeight) : 1.f;
    m_screenWidth = std::max(1, screenWidth);
    m_screenHeight = std::max(1, screenHeight);
}

// The three ranges rely on Key listing its letters, Num1 to Num9 and F1 to F12 without gaps in
// SDL's order: C is A + 2 in both. SDL puts 0 after 9, so it has its own case. Scancodes name
// physical positions, whatever the keyboard layout.
Key SdlInput::FromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        default: return Key::Unknown;
    }
}

// Maps SDL's finger id to a small pointer id. Only a finger-down allocates; for other events an
// unknown finger gives -1.
int SdlInput::FingerPointer(int64_t finger, bool allocate) {
    for (const auto& [f, id] : m_fingers)
        if (f == finger) return id;
    if (!allocate) return -1;
    // Takes the lowest free id: with fingers 1 and 2 down, lifting 1 lets the next finger be 1
    // again.
    int id = 1;  // 0 is the mouse
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& e) { return e.second == id; })) ++id;
    m_fingers.emplace_back(finger, id);
    return id;
}

void SdlInput::StickAxis(float value, bool vertical) {
    // Rescale past the dead zone so a small push starts from zero, not from 0.2.
    const float mag = std::fabs(value);
    // A push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and a full push still gives 1. copysign
    // restores the direction.
    const float out = mag < kStickDeadZone ? 0.f : std::copysign((mag - kStickDeadZone) / (1.f - kStickDeadZone), value);
    // The clamp matters at the negative end, where a raw -32768 divided by 32767 falls just below
    // -1.
    m_state.SetAxis(vertical ? "Vertical" : "Horizontal", std::clamp(out, -1.f, 1.f));
}

// Returns true for each event type handled here, even if the event itself is ignored, and false
// for the rest.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // SDL measures y from the top, so it is flipped: y 100 at scale 1 on a 1920-high
            // screen becomes 1820.
            const Vector2 p{static_cast<float>(e.button.x) * m_scaleX,
                            static_cast<float>(m_screenHeight) - static_cast<float>(e.button.y) * m_scaleY};
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops repeats so that Began and Ended alternate. It also swallows the button release
            // that follows a ReleaseAll.
            if (down == m_mouseDown) return true;
            m_mouseDown = down;
            m_state.InjectPointer(0, down ? PointerPhase::Began : PointerPhase::Ended, p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Movement counts only while the button is held; hovering is not reported.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return true;
            m_state.InjectPointer(0, PointerPhase::Moved,
                                  {static_cast<float>(e.motion.x) * m_scaleX,
                                   static_cast<float>(m_screenHeight) - static_cast<float>(e.motion.y) * m_scaleY});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window, so they are multiplied by the
            // screen size and not by the mouse scale. A y of 0.25 on a 1920-high screen becomes
            // 1440.
            const Vector2 p{e.tfinger.x * static_cast<float>(m_screenWidth), (1.f - e.tfinger.y) * static_cast<float>(m_screenHeight)};
            const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A finger with no recorded start, for instance one still down after ReleaseAll, is
            // ignored until it touches again.
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN) {
                m_state.InjectPointer(id, PointerPhase::Began, p);
            } else if (e.type == SDL_FINGERMOTION) {
                m_state.InjectPointer(id, PointerPhase::Moved, p);
            } else {
                m_state.InjectPointer(id, PointerPhase::Ended, p);
                // Forgetting the finger after its Ended frees the pointer id for reuse.
                m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(),
                                               [&](const auto& f) { return f.first == e.tfinger.fingerId; }),
                                m_fingers.end());
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key counts as one press.
            if (e.key.repeat) return true;
            const Key key = FromScancode(e.key.keysym.scancode);
            if (key != Key::Unknown) m_state.InjectKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // The added event carries a device index but the removed event carries an instance
                // id, so the instance id is what gets stored.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                m_controllers.emplace_back(id, pad);
                spdlog::info("Gamepad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it)
                if (it->first == e.cdevice.which) {
                    SDL_GameControllerClose(it->second);
                    m_controllers.erase(it);
                    // A pad pulled mid-push must not leave the car driving.
                    m_state.SetAxis("Horizontal", 0.f);
                    m_state.SetAxis("Vertical", 0.f);
                    // Erasing invalidated the iterator, so the loop must end here.
                    break;
                }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = static_cast<float>(e.caxis.value) / 32767.f;
            // Pads share the same two axes, so the latest stick event wins.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) StickAxis(v, false);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) StickAxis(-v, true);  // SDL's y points down
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Pad buttons are passed on as keys, so code that reads keys also responds to a pad.
            // Unmapped buttons stay Unknown and are dropped.
            Key key = Key::Unknown;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: key = Key::Return; break;
                case SDL_CONTROLLER_BUTTON_B: key = Key::Escape; break;
                case SDL_CONTROLLER_BUTTON_START: key = Key::Escape; break;  // pauses a fight
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::Left; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::Right; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::Up; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::Down; break;
                default: break;
            }
            if (key != Key::Unknown) m_state.InjectKey(key, down);
            return true;
        }
        default: return false;
    }
}

// The mouse flag and finger table are cleared together with the state, so late releases of earlier
// presses are ignored. Open pads stay open.
void SdlInput::ReleaseAll() {
    m_mouseDown = false;
    m_fingers.clear();
    m_state.Reset();
}

}  // namespace eng
