#pragma once
// The sound manager: sounds play in named groups, each with a fixed number of agents (scene
// objects with the engine's SoundSource), one mute flag and one volume.
//
// How this works: `PlaySound` hands out the next serial id (1, 2, 3, ...) and asks the
// resource manager for the clip. When the clip arrives (a later framework update) the group
// picks an agent by priority (see SoundGroup), the agent plays it and a
// PlaySoundSuccessEventArgs is queued; a missing group, a group without agents, a failed load
// or a group whose agents all play more important sounds queue a PlaySoundFailureEventArgs
// and log a warning instead. A sound stopped while its clip is loading never starts. Each
// framework update (FrameworkUpdateOrder::Sound) moves sounds bound to an entity with it and
// stops them once the entity is hidden.
//
// Groups come from the `soundGroups` field (scene configuration, read at Awake) or from
// `AddSoundGroup`. Playback needs the world's eng::AudioSystem (a NullSoundDevice headless).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/base/FrameworkComponent.h"
#include "framework/base/Referenceable.h"
#include "framework/sound/PlaySoundErrorCode.h"
#include "framework/sound/PlaySoundParams.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundGroupSettings.h"

namespace eng {
class Asset;
class ComponentRegistry;
class Reflector;
}  // namespace eng

namespace fw {

class Entity;
class EntityLogic;

class SoundComponent final : public FrameworkComponent {
public:
    SoundComponent();
    ~SoundComponent() override;

    /// Scene configuration: the groups made at Awake.
    std::vector<SoundGroupSettings> soundGroups;

    static void Reflect(eng::Reflector& r);

    int UpdateOrder() const override { return FrameworkUpdateOrder::Sound; }
    void OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Awake() override;
    void OnDestroy() override;

    /// Adds a group and its agents; false (with an error) for an empty or taken name.
    bool AddSoundGroup(const SoundGroupSettings& settings);
    bool HasSoundGroup(std::string_view name) const { return GetSoundGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(std::string_view name) const;
    int SoundGroupCount() const { return static_cast<int>(m_groups.size()); }

    /// Plays `assetName` in `groupName`; returns the sound's serial id (also when it then
    /// fails: the failure event carries it). `loadPriority`: the clip's load priority.
    int PlaySound(std::string assetName, std::string groupName, int loadPriority = 0, PlaySoundParams params = {},
                  UserData userData = {});
    /// Follows `bindEntity` (a shown entity; null plays unbound).
    int PlaySound(std::string assetName, std::string groupName, int loadPriority, PlaySoundParams params,
                  Entity* bindEntity, UserData userData = {});
    /// Plays at `worldPosition`.
    int PlaySound(std::string assetName, std::string groupName, int loadPriority, PlaySoundParams params,
                  eng::Vector3 worldPosition, UserData userData = {});

    /// Stops a loading or playing sound; false when no sound has that id.
    bool StopSound(int serialId, float fadeOutSeconds = 0.f);
    /// Sounds whose clips are still loading never start.
    void StopAllLoadingSounds();
    void StopAllLoadedSounds(float fadeOutSeconds = 0.f);
    bool IsLoadingSound(int serialId) const;
    std::vector<int> GetAllLoadingSoundSerialIds() const;

private:
    struct Request {
        int serialId = 0;  // the asset's name comes back with the load's answer
        SoundGroup* group = nullptr;
        PlaySoundParams params;
        eng::Ref<EntityLogic> bind;
        bool bound = false;
        std::optional<eng::Vector3> worldPosition;
        UserData userData;
        float requestTime = 0.f;
    };

    int Play(std::string assetName, std::string groupName, int loadPriority, PlaySoundParams params, EntityLogic* bind,
             std::optional<eng::Vector3> worldPosition, UserData userData);
    void OnClipLoaded(int serialId, const std::string& assetName, eng::Asset* asset);
    void OnClipFailed(int serialId, const std::string& assetName, const std::string& message);
    void Fail(int serialId, const std::string& assetName, const std::string& groupName, PlaySoundErrorCode code,
              const std::string& message, const UserData& userData);
    Request* FindRequest(int serialId);

    std::vector<std::unique_ptr<SoundGroup>> m_groups;
    std::vector<Request> m_loading;
    int m_lastSerialId = 0;
    uint64_t m_nextStartOrder = 1;
};

/// Registers this library's components for scenes ("SoundComponent").
void RegisterSoundComponents(eng::ComponentRegistry& registry);

}  // namespace fw
