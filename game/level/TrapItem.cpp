/*
 * Exposes the trap's settings to reflection as one field, "data".
 */
#include "game/level/TrapItem.h"

#include "engine/core/Reflector.h"

namespace Korvane {

void TrapItem::Reflect(eng::Reflector& r) {
    r.Field("data", &TrapItem::data);
}

}  // namespace Korvane
