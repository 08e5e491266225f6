#pragma once
#include <memory>

namespace eng {

class AssetCache;
class ISoundDevice;

/// Teaches `cache` to load SoundClip assets (*.ogg, *.mp3, *.wav). With a real device each
/// clip is decoded at load, and a file the device cannot decode fails with its reason; with
/// the null device (or once the device is gone) the length comes from the optional
/// "<name>.meta.json" sidecar {"length": seconds} or else from the file's headers.
void RegisterAudioAssets(AssetCache& cache, std::weak_ptr<ISoundDevice> device);

}  // namespace eng
