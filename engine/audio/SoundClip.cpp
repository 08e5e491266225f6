/*
 * Holds an encoded sound with its length; Silent builds one without bytes, turning a negative or
 * NaN length into 0, and Length prefers the decoded data once it is set.
 */
#include "engine/audio/SoundClip.h"

namespace eng {

SoundClip::SoundClip(std::string name, std::string bytes, SoundFileInfo info)
    : Asset(std::move(name)), m_bytes(std::move(bytes)), m_info(info) {}

std::unique_ptr<SoundClip> SoundClip::Silent(std::string name, float lengthSeconds) {
    SoundFileInfo info;
    info.length = lengthSeconds > 0.f ? lengthSeconds : 0.f;
    return std::make_unique<SoundClip>(std::move(name), std::string{}, info);
}

float SoundClip::Length() const { return m_deviceData ? m_deviceData->Length() : m_info.length; }

}  // namespace eng
