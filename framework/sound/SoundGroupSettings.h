#pragma once
#include <string>

namespace eng {
class StructReflector;
}

namespace fw {

/// One sound group as the launch scene configures it (an entry of
/// `SoundComponent::soundGroups`):
///   {"name": "Music", "agentCount": 1, "avoidBeingReplacedBySamePriority": false,
///    "mute": false, "volume": 1}
struct SoundGroupSettings {
    std::string name;
    /// [Limit: >= 0] sounds of this group that can play at once.
    int agentCount = 1;
    /// When set, a new sound never takes over an agent playing a sound of the same priority.
    bool avoidBeingReplacedBySamePriority = false;
    bool mute = false;
    /// [0, 1] multiplies every sound of the group.
    float volume = 1.f;

    static void Reflect(eng::StructReflector& r);
};

}  // namespace fw
