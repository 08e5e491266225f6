#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/SoundGroupSettings.h"

namespace eng {
class GameObject;
}

namespace fw {

class SoundAgent;

/// A named set of sound agents with one mute flag and one volume.
///
/// Choosing an agent for a new sound of priority p: a free agent (nothing playing) first;
/// otherwise the least important agent playing a sound of priority below p, or equal to p
/// unless `avoidBeingReplacedBySamePriority`, the oldest sound among equals; otherwise none,
/// and the new sound is ignored.
class SoundGroup {
public:
    /// Makes `settings.agentCount` agents as children of `holder`.
    SoundGroup(SoundGroupSettings settings, eng::GameObject& holder);
    ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& Name() const { return m_settings.name; }
    bool AvoidBeingReplacedBySamePriority() const { return m_settings.avoidBeingReplacedBySamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_settings.avoidBeingReplacedBySamePriority = avoid; }
    bool GetMute() const { return m_settings.mute; }
    void SetMute(bool mute);
    float GetVolume() const { return m_settings.volume; }
    /// [0, 1]; values outside are clamped.
    void SetVolume(float volume);

    int AgentCount() const { return static_cast<int>(m_agents.size()); }
    SoundAgent* Agent(int index) const { return m_agents[static_cast<std::size_t>(index)].get(); }
    /// The agent a new sound of `priority` gets (see above), or null.
    SoundAgent* SelectAgent(int priority) const;
    /// The agent holding sound `serialId`, or null.
    SoundAgent* FindAgent(int serialId) const;
    /// Stops every sound of the group.
    void StopAllLoadedSounds(float fadeOutSeconds);
    void Update();

private:
    void RefreshAgents();

    SoundGroupSettings m_settings;
    std::vector<std::unique_ptr<SoundAgent>> m_agents;
};

}  // namespace fw
