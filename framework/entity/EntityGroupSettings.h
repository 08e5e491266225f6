#pragma once
#include <string>

namespace eng {
class StructReflector;
}

namespace fw {

/// One entity group as the launch scene configures it (an entry of
/// `EntityComponent::entityGroups`):
///   {"name": "Chariot", "instanceAutoReleaseInterval": 60, "instanceCapacity": 16,
///    "instanceExpireTime": 60, "instancePriority": 0}
struct EntityGroupSettings {
    std::string name;
    /// [Units: real seconds] [Limit: >= 0] between automatic releases of idle instances.
    float instanceAutoReleaseInterval = 60.f;
    /// [Limit: >= 0] instances (shown and idle) the group keeps; idle ones beyond it are released.
    int instanceCapacity = 16;
    /// [Units: real seconds] an idle instance unused this long is released.
    float instanceExpireTime = 60.f;
    /// Importance of the group's pool; kept for the game to read.
    int instancePriority = 0;

    static void Reflect(eng::StructReflector& r);
};

}  // namespace fw
