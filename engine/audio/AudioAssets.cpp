/*
 * Registers a loader that turns sound file bytes into a SoundClip with a known length or decoded
 * device data. The loader reads the headers, lets a sidecar override their length, then offers the
 * clip to the device if that still exists. A failure is reported and yields null, so no partly
 * built clip is returned.
 */
#include "engine/audio/AudioAssets.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetName.h"
#include "engine/assets/IAssetSource.h"
#include "engine/audio/ISoundDevice.h"
#include "engine/audio/SoundClip.h"

namespace eng {

namespace {

// The sidecar's length when there is one: 1 read, 0 none, -1 bad (reported).
int ReadSidecar(const std::string& name, const IAssetSource& source, float& length, LoadReport& report) {
    const std::string sidecar = name + ".meta.json";
    if (!source.Exists(sidecar)) return 0;
    std::string text, error;
    if (!source.ReadText(sidecar, text, error)) {
        report.Error(sidecar, {}, error);
        return -1;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        report.Error(sidecar, {}, "not a JSON object");
        return -1;
    }
    const auto it = doc.find("length");
    if (it == doc.end() || !it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 86400.0) {
        report.Error(sidecar, "length", "expected a number of seconds in (0, 86400]");
        return -1;
    }
    length = it->get<float>();
    return 1;
}

}  // namespace

void RegisterAudioAssets(AssetCache& cache, std::weak_ptr<ISoundDevice> device) {
    // The capture is a weak_ptr, so the registered loader does not keep the device alive.
    cache.RegisterLoader<SoundClip>([device](const std::string& name, std::string_view bytes, AssetCache& owner,
                                             LoadReport& report) -> std::unique_ptr<Asset> {
        const auto format = SoundFileInfo::FormatOfName(name);
        if (format == SoundFileInfo::Format::Unknown) {
            report.Error(name, {}, "not a sound file name (expected .wav, .ogg or .mp3)");
            return nullptr;
        }
        SoundFileInfo info;
        std::string headerError;
        // A header failure is only remembered here, since a sidecar or a successful decode can
        // still make the clip usable.
        const bool headerRead = SoundFileInfo::Read(bytes, format, info, headerError);
        float sidecarLength = 0.f;
        const int sidecar = ReadSidecar(name, owner.Source(), sidecarLength, report);
        // A bad sidecar fails the load even if the headers were readable.
        if (sidecar < 0) return nullptr;
        if (sidecar > 0) info.length = sidecarLength;

        auto clip = std::make_unique<SoundClip>(std::string(AssetName::FileName(name)), std::string(bytes), info);
        clip->SetPath(name);
        if (auto live = device.lock()) {
            std::string error;
            auto data = live->Decode(*clip, error);
            // No data with an empty error is not treated as a failure; the load then goes on
            // without device data and needs a length from elsewhere.
            if (!data && !error.empty()) {
                report.Error(name, {}, "cannot decode as " + std::string(SoundFileInfo::FormatName(format)) + ": " + error);
                return nullptr;
            }
            if (data) {
                clip->SetDeviceData(std::move(data));
                return clip;
            }
        }
        if (!headerRead && sidecar == 0) {
            report.Error(name, {}, "cannot tell its length: " + headerError + " (and no .meta.json sidecar)");
            return nullptr;
        }
        return clip;
    });
}

}  // namespace eng
