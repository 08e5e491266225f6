/*
 * Looks up the input system on each call, so queries follow whichever world is current.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

namespace eng {

const InputState& Input::State() {
    static const InputState empty;
    World* world = World::Current();
    InputSystem* system = world ? world->GetSystem<InputSystem>() : nullptr;
    return system ? system->State() : empty;
}

}  // namespace eng
