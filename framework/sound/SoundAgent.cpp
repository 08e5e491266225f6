/*
 * Drives one engine sound source on behalf of a sound group. Play ends what the agent held, takes
 * over the new clip's reference, copies the parameters to the source and starts it; Update then
 * keeps a bound sound at its entity. The serial id marks the agent as occupied, while the clip
 * reference has its own, longer life and is given back by the next Play or the destructor.
 */
#include "framework/sound/SoundAgent.h"

#include <algorithm>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "framework/base/Registry.h"
#include "framework/entity/EntityLogic.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/SoundGroup.h"

namespace fw {

SoundAgent::SoundAgent(SoundGroup& group, eng::GameObject& object)
    : m_group(group), m_object(&object), m_source(object.GetOrAddComponent<eng::SoundSource>()) {
    Refresh();
}

SoundAgent::~SoundAgent() { ReleaseClip(); }

// A sound that ended by itself keeps its id until Stop or the next Play, and a fading source still
// runs after its id is cleared, so both are tested.
bool SoundAgent::IsPlaying() const {
    const eng::SoundSource* source = m_source.Get();
    return m_serialId != 0 && source && source->IsPlaying();
}

void SoundAgent::Play(int serialId, eng::SoundClip& clip, const PlaySoundParams& params, uint64_t startOrder,
                      EntityLogic* bind, std::optional<eng::Vector3> worldPosition) {
    eng::SoundSource* source = m_source.Get();
    if (!source) return;
    if (m_serialId != 0) source->Stop();  // replaced: the old sound ends at once
    ReleaseClip();
    m_clip = &clip;
    m_serialId = serialId;
    // Kept unclamped for SelectAgent: priorities 200 and 300 both reach the source as 0 but still
    // differ here.
    m_priority = params.Priority;
    m_startOrder = startOrder;
    m_volumeInGroup = params.VolumeInGroup;
    m_muteInGroup = params.MuteInSoundGroup;
    m_bind = bind;
    // Remembers that a binding was asked for, since a null m_bind alone could also mean the sound
    // never had one.
    m_bound = bind != nullptr;

    source->clip = &clip;
    source->loop = params.Loop;
    source->pitch = params.Pitch;
    source->spatialBlend = params.SpatialBlend;
    source->maxDistance = params.MaxDistance;
    // Game priorities grow with importance; the engine's voices count 0 as the most important.
    source->priority = std::clamp(128 - params.Priority, 0, 256);
    Refresh();
    if (worldPosition) source->GetTransform().SetPosition(*worldPosition);
    // Moves a bound sound to its entity before it starts, so it is not first heard from the
    // agent's previous position.
    Update();
    if (params.FadeInSeconds > 0.f)
        source->FadeIn(params.FadeInSeconds);
    else
        source->Play();
}

void SoundAgent::Stop(float fadeOutSeconds) {
    if (eng::SoundSource* source = m_source.Get()) {
        if (fadeOutSeconds > 0.f)
            source->FadeOut(fadeOutSeconds);
        else
            source->Stop();
    }
    // Cleared even while a fade is still running, which lets SelectAgent hand the agent out again.
    // The clip stays referenced because the fading source still uses it.
    m_serialId = 0;
    m_bind.Reset();
    m_bound = false;
}

void SoundAgent::Refresh() {
    if (eng::SoundSource* source = m_source.Get()) {
        source->mute = m_group.GetMute() || m_muteInGroup;
        source->volume = m_group.GetVolume() * m_volumeInGroup;
    }
}

void SoundAgent::Update() {
    if (!m_bound || m_serialId == 0) return;
    EntityLogic* logic = m_bind.Get();
    if (!logic || !logic->Available()) {
        Stop(0.f);
        return;
    }
    if (eng::SoundSource* source = m_source.Get()) source->GetTransform().SetPosition(logic->GetTransform().GetPosition());
}

void SoundAgent::ReleaseClip() {
    if (eng::Asset* clip = m_clip.Get())
        if (ResourceComponent* resource = Registry::Get<ResourceComponent>()) resource->UnloadAsset(clip);
    m_clip.Reset();
}

}  // namespace fw
