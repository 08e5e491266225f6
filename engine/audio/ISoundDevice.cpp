/*
 * Chooses between the mixer device and the null device; a failed open is logged as a warning and
 * answered with the null device, so the caller gets a device either way.
 */
#include "engine/audio/ISoundDevice.h"

#include <spdlog/spdlog.h>

#include "engine/audio/NullSoundDevice.h"
#include "engine/audio/SdlMixerSoundDevice.h"

namespace eng {

std::shared_ptr<ISoundDevice> ISoundDevice::CreateDefault(bool headless, int channels) {
    if (headless) return std::make_shared<NullSoundDevice>();
    std::string error;
    if (auto device = SdlMixerSoundDevice::Open(channels, error)) {
        spdlog::info("Audio: {}", device->Describe());
        return device;
    }
    spdlog::warn("Audio: cannot open the default audio device ({}); playing silently", error);
    return std::make_shared<NullSoundDevice>();
}

}  // namespace eng
