/*
 * Ties the names "SoundSource" and "SoundListener" to their component types, so a registry can
 * find them by name.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<SoundSource>("SoundSource");
    registry.Register<SoundListener>("SoundListener");
}

}  // namespace eng
