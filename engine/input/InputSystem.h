#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/input/InputState.h"

namespace eng {

class World;

/// Applies the input injected since the last frame at the start of each frame, and gives the
/// `Input` facade its state.
class InputSystem : public WorldSystem {
public:
    int Order() const override { return -100; }
    void BeginFrame(World&) override { m_state.BeginFrame(); }
    InputState& State() { return m_state; }

private:
    InputState m_state;
};

/// Static access to the current world's input; empty when the world has no input system.
struct Input {
    static const InputState& State();
    static int PointerCount() { return State().PointerCount(); }
    static const PointerState& GetPointer(int index) { return State().GetPointer(index); }
    static bool GetKey(Key key) { return State().GetKey(key); }
    static bool GetKeyDown(Key key) { return State().GetKeyDown(key); }
    static float GetAxis(std::string_view name) { return State().GetAxis(name); }
};

}  // namespace eng
