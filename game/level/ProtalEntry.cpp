/*
 * Reflects the event that the entry raises for each collider entering its trigger.
 */
#include "game/level/ProtalEntry.h"

#include "engine/core/Reflector.h"

namespace Korvane {

void ProtalEntry::Reflect(eng::Reflector& r) {
    r.EventField("OnTriggerEntry", &ProtalEntry::OnTriggerEntry);
}

}  // namespace Korvane
