#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
class Reflector;
}

namespace Korvane {

/// A spawn marker, a child of a batch: what to spawn, when on the batch clock, how often, and
/// whether the batch waits for it. The marker's world pose is the spawn pose.
class ProduceModel final : public eng::Behaviour {
public:
    static void Reflect(eng::Reflector& r);

    /// The type id to spawn; its range picks the kind.
    int ID = 0;
    /// Batch seconds of the first spawn.
    float birthTime = 0.f;
    /// How many more spawns follow the first, `repeatInvoke` seconds apart.
    int repeatNumber = 0;
    float repeatInvoke = 0.3f;
    /// The batch ends only once this marker's spawns have been hidden again.
    bool record = false;
};

}  // namespace Korvane
