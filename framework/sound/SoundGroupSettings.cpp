/*
 * Ties each settings field to the key it has in the scene configuration, so a renamed key no
 * longer matches entries written with the old one.
 */
#include "framework/sound/SoundGroupSettings.h"

#include "engine/core/StructReflector.h"

namespace fw {

void SoundGroupSettings::Reflect(eng::StructReflector& r) {
    r.Field("name", &SoundGroupSettings::name)
        .Field("agentCount", &SoundGroupSettings::agentCount)
        .Field("avoidBeingReplacedBySamePriority", &SoundGroupSettings::avoidBeingReplacedBySamePriority)
        .Field("mute", &SoundGroupSettings::mute)
        .Field("volume", &SoundGroupSettings::volume);
}

}  // namespace fw
