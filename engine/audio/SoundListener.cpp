/*
 * Registers the listener with the world's AudioSystem while it is live and removes it afterwards;
 * without that system, both hooks do nothing.
 */
#include "engine/audio/SoundListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace eng {

void SoundListener::OnEnable() {
    if (AudioSystem* system = GetWorld().GetSystem<AudioSystem>()) system->AddListener(*this);
}

void SoundListener::OnDisable() {
    if (AudioSystem* system = GetWorld().GetSystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace eng
