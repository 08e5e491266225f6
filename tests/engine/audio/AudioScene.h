/*
 * Sets up a world whose audio system drives a recording device instead of real sound, so tests can
 * step time and read back what was played. Tests make clips and sources through the helpers,
 * advance the world in fixed frames, then inspect voice levels or the log turned into short
 * strings.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullSoundDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace audiotest {

using eng::NullSoundDevice;
using eng::Vector3;
using Kind = NullSoundDevice::Event::Kind;

/// A world with an AudioSystem on the null device. Frames are a quarter second, so clip
/// lengths and fades land on exact frame boundaries.
struct AudioScene {
    static constexpr float kDt = 0.25f;
    explicit AudioScene(int maxVoices = 3)
        : device(std::make_shared<NullSoundDevice>()), audio(world.AddSystem<eng::AudioSystem>(device, maxVoices)) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    eng::SoundClip& Clip(std::string name, float seconds) {
        // Clips are held by unique_ptr, so the returned reference stays valid when the vector
        // grows.
        clips.push_back(eng::SoundClip::Silent(std::move(name), seconds));
        return *clips.back();
    }
    eng::SoundSource* Source(const char* name, eng::SoundClip* clip, Vector3 position = {}) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        auto* s = go->AddComponent<eng::SoundSource>();
        s->clip = clip;
        return s;
    }
    eng::SoundListener* Listener(Vector3 position) {
        eng::GameObject* go = eng::GameObject::Create("Camera");
        go->GetTransform().SetPosition(position);
        return go->AddComponent<eng::SoundListener>();
    }
    /// The voice id of the newest Play of `clip`, or 0.
    NullSoundDevice::VoiceId LastVoiceOf(const std::string& clip) const {
        // Searches from the back, since a restarted clip has several Play entries and the latest
        // voice is wanted.
        const auto& log = device->Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->kind == Kind::Play && it->clip == clip) return it->voice;
        return 0;
    }
    /// "Play a", "Stop a 0.5", ... for the log since the last clear.
    std::vector<std::string> Events() const {
        // Indexed by the numeric value of the event kind, so the order here must match the enum.
        static const char* kNames[] = {"Play", "Stop", "Ended", "PlayMusic", "StopMusic", "MusicEnded"};
        std::vector<std::string> out;
        for (const auto& e : device->Log()) {
            std::string line = std::string(kNames[static_cast<int>(e.kind)]) + " " + e.clip;
            // Keeps four characters of the six-decimal text: 0.5 becomes "0.500000" and then
            // "0.50". Commands without a fade get no suffix.
            if (e.fade > 0.f) line += " fade " + std::to_string(e.fade).substr(0, 4);
            out.push_back(line);
        }
        return out;
    }

    eng::World world;
    // Declared after the world and before the audio reference, because the reference's initializer
    // uses both.
    std::shared_ptr<NullSoundDevice> device;
    eng::AudioSystem& audio;
    std::vector<std::unique_ptr<eng::SoundClip>> clips;
};

}  // namespace audiotest
