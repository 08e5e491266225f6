#pragma once
#include "engine/core/Behaviour.h"
#include "game/level/TrapItemData.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// A trap placed in a stage: its settings, for the kind of trap built on it.
class TrapItem : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    TrapItemData data;
};

}  // namespace Korvane
