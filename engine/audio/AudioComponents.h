#pragma once

namespace eng {

class ComponentRegistry;

/// Registers SoundSource and SoundListener for scenes and clones.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace eng
