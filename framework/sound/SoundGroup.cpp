/*
 * Owns a fixed set of agents and decides which one a new sound gets. The agents read mute and
 * volume from the group, so both setters store the value and then refresh every agent, which
 * changes sounds already playing. Selection and lookup only read; starting the sound is left to
 * the caller.
 */
#include "framework/sound/SoundGroup.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "framework/log/Log.h"
#include "framework/sound/SoundAgent.h"

namespace fw {

SoundGroup::SoundGroup(SoundGroupSettings settings, eng::GameObject& holder) : m_settings(std::move(settings)) {
    // Clamped before the agents are made, because each agent's constructor already reads the
    // group's volume.
    m_settings.volume = std::clamp(m_settings.volume, 0.f, 1.f);
    // A count of zero or less makes no agents, and playing in such a group then fails with
    // SoundGroupHasNoAgent.
    for (int i = 0; i < m_settings.agentCount; ++i) {
        eng::GameObject* object = eng::GameObject::Create(Log::Format("Sound Agent - {0} - {1}", m_settings.name, i), &holder.GetTransform());
        m_agents.push_back(std::make_unique<SoundAgent>(*this, *object));
    }
}

// Defined here because destroying the agents needs the full SoundAgent type, which the header only
// declares.
SoundGroup::~SoundGroup() = default;

void SoundGroup::SetMute(bool mute) {
    m_settings.mute = mute;
    RefreshAgents();
}

void SoundGroup::SetVolume(float volume) {
    m_settings.volume = std::clamp(volume, 0.f, 1.f);
    RefreshAgents();
}

void SoundGroup::RefreshAgents() {
    for (auto& agent : m_agents) agent->Refresh();
}

SoundAgent* SoundGroup::SelectAgent(int priority) const {
    SoundAgent* best = nullptr;
    for (const auto& agent : m_agents) {
        if (!agent->IsPlaying()) return agent.get();
        const bool replaceable = agent->Priority() < priority ||
                                 (agent->Priority() == priority && !m_settings.avoidBeingReplacedBySamePriority);
        if (!replaceable) continue;
        // With a new priority of 5 and agents playing 3 (order 7), 3 (order 4) and 6, the last is
        // not replaceable and the one with order 4 wins.
        if (!best || agent->Priority() < best->Priority() ||
            (agent->Priority() == best->Priority() && agent->StartOrder() < best->StartOrder()))
            best = agent.get();
    }
    return best;
}

SoundAgent* SoundGroup::FindAgent(int serialId) const {
    // Agents without a sound hold id 0, so searching for it would return an idle one.
    if (serialId == 0) return nullptr;
    for (const auto& agent : m_agents)
        if (agent->SerialId() == serialId) return agent.get();
    return nullptr;
}

void SoundGroup::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& agent : m_agents)
        if (agent->SerialId() != 0) agent->Stop(fadeOutSeconds);
}

void SoundGroup::Update() {
    for (auto& agent : m_agents) agent->Update();
}

}  // namespace fw
