#pragma once
// The bot's hands on the devices: the stick as a gamepad's left stick (the "Horizontal" and
// "Vertical" axes a person's pad feeds) and presses as a finger's tap — down in one frame, up
// in the next at the same spot — so every press goes through the UI's own pointer routing.

#include "engine/core/Vector2.h"

namespace eng {
class InputState;
}

namespace korvane_app {

class BotHands {
public:
    /// Pointer id of the bot's finger, apart from the mouse (0) and real touches.
    static constexpr int FingerId = 17;

    explicit BotHands(eng::InputState& input) : m_input(input) {}

    /// Pushes the stick; (0, 0) lets it go.
    void Steer(eng::Vector2 stick);
    /// Starts a tap at `screenPoint`; false while the previous tap is still under way.
    bool Tap(eng::Vector2 screenPoint);
    /// Once a frame: lifts a finger that went down in the previous frame.
    void Update();
    bool Tapping() const { return m_tapFrames > 0; }
    eng::Vector2 Stick() const { return m_stick; }

private:
    eng::InputState& m_input;
    eng::Vector2 m_stick;
    eng::Vector2 m_tapAt;
    int m_tapFrames = 0;
};

}  // namespace korvane_app
