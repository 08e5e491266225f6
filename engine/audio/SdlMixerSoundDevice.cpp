/*
 * Plays clips on SDL2_mixer channels and streams one piece of music. Open starts SDL audio and the
 * mixer; Decode turns a clip's bytes into samples in the opened format, and Play needs that
 * decoded data to start a voice. m_channels mirrors the mixer's channels index by index, tying a
 * voice id, gain and fade to each. The mixer plays on its own, but fades move only in Update, so
 * it has to be called regularly.
 */
#include "engine/audio/SdlMixerSoundDevice.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/audio/SoundClip.h"

namespace eng {

namespace {

constexpr int kMixMax = MIX_MAX_VOLUME;

// A decoded clip: 16-bit interleaved samples in the device format, plus copies resampled
// for the pitches it was played at.
class SdlClipData final : public ISoundDevice::ClipData {
public:
    SdlClipData(Mix_Chunk* chunk, int frameBytes, int frequency)
        : m_chunk(chunk), m_frameBytes(frameBytes), m_frequency(frequency) {}
    ~SdlClipData() override {
        // Freeing a chunk halts the channels playing it; the resampled buffers are ours.
        for (auto& [key, chunk] : m_pitched) {
            // Mix_FreeChunk does not release the samples of a chunk made by Mix_QuickLoad_RAW, so
            // the pointer is saved first and the buffer is freed after the chunk, when no channel
            // reads it any more.
            Uint8* buffer = chunk->abuf;
            Mix_FreeChunk(chunk);
            SDL_free(buffer);
        }
        Mix_FreeChunk(m_chunk);
    }
    float Length() const override {
        // Integer division gives whole frames: 176400 bytes at 4 bytes per frame are 44100 frames,
        // or 1 s at 44100 Hz.
        return static_cast<float>(static_cast<double>(m_chunk->alen / m_frameBytes) / m_frequency);
    }
    // Returns the chunk to play at `pitch`, building and caching a linearly resampled copy on
    // first use. Pitches are rounded to hundredths, so 1.004 shares the original; each other
    // hundredth keeps its own buffer until the clip data is destroyed. The rounded pitch must not
    // be 0, as the frame count is divided by it; Play clamps to at least 0.1. If the memory or the
    // chunk cannot be had, the original is returned and the sound plays at normal pitch.
    Mix_Chunk* ForPitch(float pitch) {
        const int key = static_cast<int>(std::lround(pitch * 100.f));
        if (key == 100) return m_chunk;
        if (auto it = m_pitched.find(key); it != m_pitched.end()) return it->second;
        const int channels = m_frameBytes / 2;
        const auto* src = reinterpret_cast<const int16_t*>(m_chunk->abuf);
        const std::size_t srcFrames = m_chunk->alen / m_frameBytes;
        const double step = key / 100.0;
        // At pitch 1.5, 44100 source frames become 29400, so the clip ends sooner as well as
        // sounding higher.
        const auto frames = static_cast<std::size_t>(static_cast<double>(srcFrames) / step);
        auto* out = static_cast<int16_t*>(SDL_malloc(std::max<std::size_t>(frames, 1) * m_frameBytes));
        if (!out) return m_chunk;
        for (std::size_t f = 0; f < frames; ++f) {
            const double at = static_cast<double>(f) * step;
            const std::size_t i = static_cast<std::size_t>(at);
            const double t = at - static_cast<double>(i);
            // The last source frame has no successor, so it is blended with itself. At step 1.5,
            // output frame 1 reads position 1.5 and mixes source frames 1 and 2 equally.
            const std::size_t j = std::min(i + 1, srcFrames - 1);
            for (int c = 0; c < channels; ++c)
                out[f * channels + c] =
                    static_cast<int16_t>(src[i * channels + c] * (1.0 - t) + src[j * channels + c] * t);
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(frames * m_frameBytes));
        if (!chunk) {
            SDL_free(out);
            return m_chunk;
        }
        m_pitched.emplace(key, chunk);
        return chunk;
    }

private:
    Mix_Chunk* m_chunk;
    int m_frameBytes;
    int m_frequency;
    std::map<int, Mix_Chunk*> m_pitched;
};

}  // namespace

std::shared_ptr<SdlMixerSoundDevice> SdlMixerSoundDevice::Open(int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("SDL audio: {}", SDL_GetError());
        return nullptr;
    }
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    // Missing decoders only cost the formats they handle, so opening goes on.
    if ((Mix_Init(wanted) & wanted) != wanted) spdlog::warn("Audio: some decoders are missing: {}", Mix_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = fmt::format("opening the output: {}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SdlMixerSoundDevice> device(new SdlMixerSoundDevice());
    Uint16 format = 0;
    // The device may open with another rate or channel count than asked for, and Decode measures
    // clips by the real values.
    Mix_QuerySpec(&device->m_frequency, &format, &device->m_outputChannels);
    device->m_format = format;
    if (const char* driver = SDL_GetCurrentAudioDriver()) device->m_driver = driver;
    // Sized by what the mixer actually allocated, so each index is a valid mixer channel.
    device->m_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::max(1, channels))));
    return device;
}

SdlMixerSoundDevice::~SdlMixerSoundDevice() {
    // Playback is halted and the music freed while the mixer is still open; the shutdown then runs
    // in the reverse order of Open.
    Mix_HaltChannel(-1);
    FreeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerSoundDevice::Describe() const {
    return fmt::format("sdl-mixer ({}, {} Hz, {} channels out, {} voices)", m_driver, m_frequency, m_outputChannels,
                       m_channels.size());
}

std::unique_ptr<ISoundDevice::ClipData> SdlMixerSoundDevice::Decode(const SoundClip& clip, std::string& error) {
    const std::string& bytes = clip.Bytes();
    if (bytes.empty()) return nullptr;  // a silent clip built in code
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = Mix_GetError();
        if (error.empty()) error = "unreadable";
        return nullptr;
    }
    return std::make_unique<SdlClipData>(chunk, 2 * m_outputChannels, m_frequency);
}

int SdlMixerSoundDevice::FindChannel(VoiceId voice) const {
    // Idle channels hold voice 0, so a search for 0 would match one of them.
    if (voice == 0) return -1;
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        if (m_channels[i].voice == voice) return static_cast<int>(i);
    return -1;
}

void SdlMixerSoundDevice::ApplyVolume(int channel) {
    const Channel& c = m_channels[static_cast<std::size_t>(channel)];
    // Gain 0.5 at fade level 0.5 gives 0.25 × 128 = 32.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(c.gain * c.fade.level, 0.f, 1.f) * kMixMax)));
}

ISoundDevice::VoiceId SdlMixerSoundDevice::Play(const SoundClip& clip, const VoiceStart& start) {
    auto* data = dynamic_cast<SdlClipData*>(clip.DeviceData());
    // A clip without decoded data, such as a silent one, cannot start on this device.
    if (!data) return 0;
    Mix_Chunk* chunk = data->ForPitch(std::clamp(start.pitch, 0.1f, 3.f));
    // Pick a free channel ourselves so its volume is set before the first sample plays.
    int channel = -1;
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) {
            channel = static_cast<int>(i);
            break;
        }
    if (channel < 0) return 0;
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    c.voice = m_nextId++;
    c.gain = start.gain;
    c.fade = VoiceFade::In(start.fadeIn);
    ApplyVolume(channel);
    SetVoice(c.voice, start.gain, start.pan);
    if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) {
        spdlog::warn("Audio: cannot play '{}': {}", clip.GetName(), Mix_GetError());
        c.voice = 0;
        return 0;
    }
    return c.voice;
}

void SdlMixerSoundDevice::SetVoice(VoiceId voice, float gain, float pan) {
    const int channel = FindChannel(voice);
    if (channel < 0) return;
    m_channels[static_cast<std::size_t>(channel)].gain = gain;
    ApplyVolume(channel);
    // Equal-power pan; centre leaves both sides at full.
    const float p = std::clamp(pan, -1.f, 1.f);
    // Panning only ever lowers the far side: pan 0.5 gives left 128 and right 255, pan -1 gives
    // left 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlMixerSoundDevice::Stop(VoiceId voice, float fadeOut) {
    const int channel = FindChannel(voice);
    if (channel < 0) return;
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    if (fadeOut <= 0.f) {
        Mix_HaltChannel(channel);
        c.voice = 0;
        return;
    }
    c.fade.Out(fadeOut);
}

bool SdlMixerSoundDevice::IsPlaying(VoiceId voice) const {
    const int channel = FindChannel(voice);
    // The mixer stops a finished clip by itself while its id stays in the slot until the next
    // Update, so both are checked.
    return channel >= 0 && Mix_Playing(channel);
}

void SdlMixerSoundDevice::FreeMusic() {
    if (!m_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
}

bool SdlMixerSoundDevice::PlayMusic(const SoundClip& clip, const MusicStart& start) {
    FreeMusic();
    const std::string& bytes = clip.Bytes();
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The clip keeps its bytes for as long as it lives; the stream reads them while playing.
    m_music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m_music) {
        spdlog::warn("Audio: cannot stream music '{}': {}", clip.GetName(), rw ? Mix_GetError() : "no data");
        return false;
    }
    m_musicGain = start.gain;
    m_musicFade = VoiceFade::In(start.fadeIn);
    Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(m_musicGain * m_musicFade.level, 0.f, 1.f) * kMixMax)));
    // Loop counts differ from Mix_PlayChannel: here 1 plays the music once, there 0 plays a chunk
    // once.
    if (Mix_PlayMusic(m_music, start.loop ? -1 : 1) != 0) {
        spdlog::warn("Audio: cannot play music '{}': {}", clip.GetName(), Mix_GetError());
        FreeMusic();
        return false;
    }
    return true;
}

// Heard from the next Update on, which sends gain times fade level to the mixer.
void SdlMixerSoundDevice::SetMusicGain(float gain) { m_musicGain = gain; }

void SdlMixerSoundDevice::StopMusic(float fadeOut) {
    if (!m_music) return;
    if (fadeOut <= 0.f)
        FreeMusic();
    else
        m_musicFade.Out(fadeOut);
}

bool SdlMixerSoundDevice::IsMusicPlaying() const { return m_music && Mix_PlayingMusic(); }

void SdlMixerSoundDevice::Update(float seconds) {
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        Channel& c = m_channels[i];
        if (c.voice == 0) continue;
        const int channel = static_cast<int>(i);
        if (!Mix_Playing(channel)) {
            c.voice = 0;
            continue;
        }
        if (c.fade.Advance(seconds)) {
            Mix_HaltChannel(channel);
            c.voice = 0;
            continue;
        }
        ApplyVolume(channel);
    }
    if (m_music) {
        if (m_musicFade.Advance(seconds)) {
            FreeMusic();
        } else {
            Mix_VolumeMusic(
                static_cast<int>(std::lround(std::clamp(m_musicGain * m_musicFade.level, 0.f, 1.f) * kMixMax)));
        }
    }
}

}  // namespace eng
