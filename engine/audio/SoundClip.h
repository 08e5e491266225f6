#pragma once
#include <memory>
#include <string>

#include "engine/audio/ISoundDevice.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/core/Asset.h"

namespace eng {

/// A sound or music asset: the encoded file (ogg, mp3 or wav), its length, and the device's
/// decoded form when a real device loaded it. Headless the length comes from the file's
/// headers or its "<name>.meta.json" sidecar, so nothing is decoded.
class SoundClip final : public Asset {
public:
    SoundClip(std::string name, std::string bytes, SoundFileInfo info);
    /// A clip built in code with a length only (tests, placeholders); plays silently.
    static std::unique_ptr<SoundClip> Silent(std::string name, float lengthSeconds);

    /// Seconds; the decoded length when a device decoded the clip.
    float Length() const;
    const SoundFileInfo& Info() const { return m_info; }
    /// The encoded file as read (empty for silent clips).
    const std::string& Bytes() const { return m_bytes; }

    ISoundDevice::ClipData* DeviceData() const { return m_deviceData.get(); }
    void SetDeviceData(std::unique_ptr<ISoundDevice::ClipData> data) { m_deviceData = std::move(data); }

private:
    std::string m_bytes;
    SoundFileInfo m_info;
    std::unique_ptr<ISoundDevice::ClipData> m_deviceData;
};

}  // namespace eng
