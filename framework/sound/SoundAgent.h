#pragma once
#include <cstdint>
#include <optional>

#include "engine/audio/SoundSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/sound/PlaySoundParams.h"

namespace eng {
class GameObject;
class SoundClip;
}  // namespace eng

namespace fw {

class EntityLogic;
class SoundGroup;

/// One voice of a sound group: a scene object with the engine's SoundSource. It plays one sound
/// at a time, identified by the serial id of its PlaySound; its volume is the group's volume ×
/// the sound's volume in group, and it is muted when the group or the sound is. A sound bound
/// to an entity follows that entity's root and stops when the entity is hidden.
class SoundAgent {
public:
    SoundAgent(SoundGroup& group, eng::GameObject& object);
    ~SoundAgent();
    SoundAgent(const SoundAgent&) = delete;
    SoundAgent& operator=(const SoundAgent&) = delete;

    SoundGroup& Group() const { return m_group; }
    eng::SoundSource* Source() const { return m_source.Get(); }
    /// Serial id of the sound it holds; 0 when it holds none.
    int SerialId() const { return m_serialId; }
    int Priority() const { return m_priority; }
    /// Order its current sound started in (older sounds are replaced first among equals).
    uint64_t StartOrder() const { return m_startOrder; }
    /// True while its sound plays (not ended, not stopped).
    bool IsPlaying() const;

    /// Plays `clip` (whose one resource reference the agent now holds) as sound `serialId`.
    void Play(int serialId, eng::SoundClip& clip, const PlaySoundParams& params, uint64_t startOrder, EntityLogic* bind,
              std::optional<eng::Vector3> worldPosition);
    /// Stops the sound, fading over `fadeOutSeconds`; the agent is free at once.
    void Stop(float fadeOutSeconds);
    /// Applies the group's mute and volume.
    void Refresh();
    /// Follows the bound entity; stops when it is no longer shown.
    void Update();

private:
    void ReleaseClip();

    SoundGroup& m_group;
    eng::Ref<eng::GameObject> m_object;
    eng::Ref<eng::SoundSource> m_source;
    eng::Ref<eng::Asset> m_clip;
    eng::Ref<EntityLogic> m_bind;
    bool m_bound = false;
    int m_serialId = 0;
    int m_priority = 0;
    uint64_t m_startOrder = 0;
    float m_volumeInGroup = 1.f;
    bool m_muteInGroup = false;
};

}  // namespace fw
