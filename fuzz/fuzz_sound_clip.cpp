// Any bytes as a sound file (WAVE, Ogg, MP3 by name) and as a clip's .meta.json sidecar, loaded
// headless: the length comes from the headers or the sidecar, or the load is refused with a
// reason.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/assets/AssetCache.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/ISoundDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/LoadReport.h"

namespace {
// A minimal valid WAVE file (8 kHz mono, 16-bit, 8 samples) that the sidecar case describes.
std::string TinyWav() {
    std::string w = "RIFF";
    auto le = [&w](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    le(36 + 16, 4);
    w += "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(8000, 4);
    le(16000, 4);
    le(2, 2);
    le(16, 2);
    w += "data";
    le(16, 4);
    w.append(16, '\0');
    return w;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    spdlog::set_level(spdlog::level::off);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::MemoryAssetSource source;
    source.Add("Sounds/Fuzz.wav", bytes);
    source.Add("Sounds/Fuzz.ogg", bytes);
    source.Add("Sounds/Fuzz.mp3", bytes);
    source.Add("Sounds/Side.wav", TinyWav());
    source.Add("Sounds/Side.wav.meta.json", bytes);
    eng::AssetCache assets(source);
    // No device: the headless path, which never decodes.
    eng::RegisterAudioAssets(assets, std::weak_ptr<eng::ISoundDevice>());
    for (const char* name : {"Sounds/Fuzz.wav", "Sounds/Fuzz.ogg", "Sounds/Fuzz.mp3", "Sounds/Side.wav"}) {
        eng::LoadReport report;
        report.SetLogging(false);
        if (const auto* clip = assets.LoadNow<eng::SoundClip>(name, &report)) {
            const float length = clip->Length();
            if (!(length >= 0.f)) __builtin_trap();  // a loaded clip has a usable length
        }
    }
    return 0;
}
