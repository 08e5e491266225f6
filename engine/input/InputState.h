#pragma once
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

namespace eng {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the mouse, as finger 0) as seen during the current frame.
struct PointerState {
    int id = 0;
    Vector2 position;  ///< screen pixels, origin bottom-left
    Vector2 delta;     ///< movement since the previous frame
    PointerPhase phase = PointerPhase::Began;
};

/// One injected change as it reached the input state: what a recording keeps and a replay
/// feeds back through `Apply`.
struct InputEvent {
    enum class Kind { Pointer, Key, Axis, Reset };
    Kind kind = Kind::Reset;
    int id = 0;                              ///< Pointer
    PointerPhase phase = PointerPhase::Began;  ///< Pointer
    Vector2 position;                        ///< Pointer
    Key key = Key::Unknown;                  ///< Key
    bool down = false;                       ///< Key
    std::string axis;                        ///< Axis
    float value = 0.f;                       ///< Axis
};

/// What the player's devices say this frame. Drivers (SDL, tests, the bot) inject events at any
/// time; `BeginFrame` applies them in order at the start of a frame. A pointer shows each phase
/// for at least one frame: a tap that began and ended between two frames is seen as Began in
/// one frame and Ended in the next, because events for a pointer already changed this frame
/// wait for the next one.
class InputState {
public:
    // Injection.
    void InjectPointer(int id, PointerPhase phase, Vector2 screenPosition);
    void InjectKey(Key key, bool down);
    /// Sets an analogue axis ("Horizontal", "Vertical"), e.g. from a gamepad stick, in [-1, 1].
    void SetAxis(std::string_view name, float value);
    /// Forgets every pointer, key and axis (focus lost).
    void Reset();
    /// Injects one event as the matching call above would.
    void Apply(const InputEvent& event);
    /// Called with every injection above as it is made (empty: none); for recording.
    void SetObserver(std::function<void(const InputEvent&)> observer) { m_observer = std::move(observer); }

    /// Applies queued events; run once at the start of every frame.
    void BeginFrame();

    // Queries.
    int PointerCount() const { return static_cast<int>(m_pointers.size()); }
    const PointerState& GetPointer(int index) const { return m_pointers[static_cast<std::size_t>(index)]; }
    const PointerState* FindPointer(int id) const;
    bool GetKey(Key key) const { return m_keys[Index(key)].down; }
    bool GetKeyDown(Key key) const { return m_keys[Index(key)].pressedFrame; }
    bool GetKeyUp(Key key) const { return m_keys[Index(key)].releasedFrame; }
    /// "Horizontal" and "Vertical" combine the arrow and WASD keys with the injected stick value,
    /// clamped to [-1, 1]; other names read the injected value only.
    float GetAxis(std::string_view name) const;

private:
    struct KeyState {
        bool down = false;
        bool pressedFrame = false;
        bool releasedFrame = false;
    };
    struct PointerEvent {
        int id;
        PointerPhase phase;
        Vector2 position;
    };
    struct Axis {
        std::string name;
        float value;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::vector<PointerState> m_pointers;
    std::deque<PointerEvent> m_pendingPointers;
    std::vector<int> m_touchedThisFrame;
    std::deque<std::pair<Key, bool>> m_pendingKeys;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> m_keys{};
    std::vector<Axis> m_axes;
    std::function<void(const InputEvent&)> m_observer;
};

}  // namespace eng
