/*
 * Reflects the exit's event, whose name must differ from the OnTriggerExit method in the same
 * class.
 */
#include "game/level/ProtalExit.h"

#include "engine/core/Reflector.h"

namespace Korvane {

void ProtalExit::Reflect(eng::Reflector& r) {
    r.EventField("OnTriggerExitEvent", &ProtalExit::OnTriggerExitEvent);
}

}  // namespace Korvane
