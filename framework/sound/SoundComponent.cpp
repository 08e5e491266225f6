/*
 * Runs sound requests from the call to the playing agent. Play gives out a serial id, stores a
 * request in m_loading and starts the clip load; the load callbacks come back with that id, take
 * the request out again and either start an agent of the group or report a failure. Membership in
 * m_loading decides whether an arriving clip is still wanted, so stopping a loading sound just
 * removes its entry. Once started, a sound is known only through the agent that holds its id.
 */
#include "framework/sound/SoundComponent.h"

#include <algorithm>

#include "engine/audio/SoundClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "framework/base/Registry.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/EventComponent.h"
#include "framework/log/Log.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/sound/PlaySoundFailureEventArgs.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"
#include "framework/sound/SoundAgent.h"

namespace fw {

SoundComponent::SoundComponent() = default;

SoundComponent::~SoundComponent() = default;

void SoundComponent::Reflect(eng::Reflector& r) { r.Field("soundGroups", &SoundComponent::soundGroups); }

// An entry with an empty or repeated name is logged and skipped, and the entries after it are
// still added.
void SoundComponent::Awake() {
    for (const SoundGroupSettings& settings : soundGroups) AddSoundGroup(settings);
}

bool SoundComponent::AddSoundGroup(const SoundGroupSettings& settings) {
    if (settings.name.empty()) {
        Log::Error("Sound group name is invalid.");
        return false;
    }
    // GetSoundGroup returns the first match, so a second group of the same name could never be
    // reached.
    if (HasSoundGroup(settings.name)) {
        Log::Error("Sound group '{0}' is already exist.", settings.name);
        return false;
    }
    // The holder hangs below this component's object and becomes the parent of the group's agent
    // objects.
    eng::GameObject* holder = eng::GameObject::Create(Log::Format("Sound Group - {0}", settings.name), &GetTransform());
    m_groups.push_back(std::make_unique<SoundGroup>(settings, *holder));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(std::string_view name) const {
    for (const auto& group : m_groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

int SoundComponent::PlaySound(std::string assetName, std::string groupName, int loadPriority, PlaySoundParams params,
                              UserData userData) {
    return Play(std::move(assetName), std::move(groupName), loadPriority, params, nullptr, std::nullopt, std::move(userData));
}

int SoundComponent::PlaySound(std::string assetName, std::string groupName, int loadPriority, PlaySoundParams params,
                              Entity* bindEntity, UserData userData) {
    // An entity whose Logic is null is treated like a null entity: the sound plays unbound.
    return Play(std::move(assetName), std::move(groupName), loadPriority, params, bindEntity ? bindEntity->Logic() : nullptr,
                std::nullopt, std::move(userData));
}

int SoundComponent::PlaySound(std::string assetName, std::string groupName, int loadPriority, PlaySoundParams params,
                              eng::Vector3 worldPosition, UserData userData) {
    return Play(std::move(assetName), std::move(groupName), loadPriority, params, nullptr, worldPosition, std::move(userData));
}

int SoundComponent::Play(std::string assetName, std::string groupName, int loadPriority, PlaySoundParams params,
                         EntityLogic* bind, std::optional<eng::Vector3> worldPosition, UserData userData) {
    // Incremented before use, so the first id is 1 and 0 stays free to mean "no sound" in the
    // agents. Failed requests use up an id too, which lets the caller match the failure event to
    // its call.
    const int serialId = ++m_lastSerialId;
    SoundGroup* group = GetSoundGroup(groupName);
    if (!group) {
        Fail(serialId, assetName, groupName, PlaySoundErrorCode::SoundGroupNotExist,
             Log::Format("Sound group '{0}' is not exist.", groupName), userData);
        return serialId;
    }
    if (group->AgentCount() == 0) {
        Fail(serialId, assetName, groupName, PlaySoundErrorCode::SoundGroupHasNoAgent,
             Log::Format("Sound group '{0}' has no sound agent.", groupName), userData);
        return serialId;
    }
    // Looked up before a request is stored, so the early failures above and below leave no entry
    // in m_loading.
    ResourceComponent* resource = Registry::Get<ResourceComponent>();
    if (!resource) {
        Fail(serialId, assetName, groupName, PlaySoundErrorCode::LoadAssetFailure,
             Log::Format("Can not load sound asset '{0}': the resource component is missing.", assetName), userData);
        return serialId;
    }
    Request request;
    request.serialId = serialId;
    // The raw pointer stays valid while the request waits: groups are held by unique_ptr, so
    // adding more does not move them, and they are destroyed only in OnDestroy, after m_loading is
    // cleared.
    request.group = group;
    request.params = params;
    request.bind = bind;
    // Lets OnClipLoaded tell an entity that vanished during the load from a sound that never had
    // one.
    request.bound = bind != nullptr;
    request.worldPosition = worldPosition;
    request.userData = std::move(userData);
    request.requestTime = eng::Time::UnscaledTime();
    // Stored before LoadAsset is called, so the callbacks find the request however early they run.
    m_loading.push_back(std::move(request));

    // The load can outlast this component, so the callbacks hold a Ref and test it instead of
    // capturing a bare this.
    eng::Ref<SoundComponent> self(this);
    LoadAssetCallbacks callbacks;
    // If the component is gone, nobody else will take the loaded asset, so the callback gives it
    // back itself.
    callbacks.success = [self, serialId](const std::string& name, eng::Asset* asset, float, const UserData&) {
        if (SoundComponent* sound = self.Get())
            sound->OnClipLoaded(serialId, name, asset);
        else
            ResourceComponent::ReleaseIfPresent(asset);
    };
    callbacks.failure = [self, serialId](const std::string& name, LoadResourceStatus, const std::string& message,
                                         const UserData&) {
        if (SoundComponent* sound = self.Get()) sound->OnClipFailed(serialId, name, message);
    };
    resource->LoadAsset(std::move(assetName), typeid(eng::SoundClip), loadPriority, std::move(callbacks));
    return serialId;
}

SoundComponent::Request* SoundComponent::FindRequest(int serialId) {
    for (Request& r : m_loading)
        if (r.serialId == serialId) return &r;
    return nullptr;
}

// Takes charge of the asset's reference: each path that does not start the sound gives it back,
// and the successful path passes it to the agent. The checks run from the clip's type through the
// bound entity to the agent choice, so a sound that cannot play never pushes out one that is
// playing.
void SoundComponent::OnClipLoaded(int serialId, const std::string& assetName, eng::Asset* asset) {
    Request* found = FindRequest(serialId);
    if (!found) return ResourceComponent::ReleaseIfPresent(asset);  // stopped while loading
    // Moved into a local first because found points into m_loading, and the erase below would
    // leave it dangling.
    Request request = std::move(*found);
    std::erase_if(m_loading, [&](const Request& r) { return r.serialId == serialId; });

    auto* clip = dynamic_cast<eng::SoundClip*>(asset);
    // Refers to the name stored in the group, not in the request.
    const std::string& groupName = request.group->Name();
    if (!clip) {
        ResourceComponent::ReleaseIfPresent(asset);
        return Fail(serialId, assetName, groupName, PlaySoundErrorCode::LoadAssetFailure,
                    Log::Format("Sound asset '{0}' is not a sound clip.", assetName), request.userData);
    }
    EntityLogic* bind = request.bind.Get();
    if (request.bound && (!bind || !bind->Available())) {
        ResourceComponent::ReleaseIfPresent(asset);
        return Fail(serialId, assetName, groupName, PlaySoundErrorCode::BindingEntityGone,
                    Log::Format("The entity sound '{0}' follows is no longer shown.", assetName), request.userData);
    }
    // Chosen when the clip arrives, not when the sound was requested, so it is the priorities
    // playing at this moment that count.
    SoundAgent* agent = request.group->SelectAgent(request.params.Priority);
    if (!agent) {
        ResourceComponent::ReleaseIfPresent(asset);
        return Fail(serialId, assetName, groupName, PlaySoundErrorCode::IgnoredDueToLowPriority,
                    Log::Format("Sound '{0}' is ignored: no agent of group '{1}' plays a sound it may replace.",
                                assetName, groupName),
                    request.userData);
    }
    // The start order follows clip arrival, not serial ids: if sound 6 loads before sound 5, then
    // 6 gets the lower number and counts as the older one when equals are replaced.
    agent->Play(serialId, *clip, request.params, m_nextStartOrder++, bind, request.worldPosition);
    // The duration is the wait for the clip, not its length: requested at 12.0 and started at 12.5
    // gives 0.5.
    EventComponent::FireIfPresent(this, PlaySoundSuccessEventArgs::Create(serialId, assetName, groupName,
                                                 eng::Time::UnscaledTime() - request.requestTime, request.userData));
}

// A sound stopped while loading has no request left, so its failed load is dropped without a
// warning or an event.
void SoundComponent::OnClipFailed(int serialId, const std::string& assetName, const std::string& message) {
    Request* found = FindRequest(serialId);
    if (!found) return;
    Request request = std::move(*found);
    std::erase_if(m_loading, [&](const Request& r) { return r.serialId == serialId; });
    Fail(serialId, assetName, request.group->Name(), PlaySoundErrorCode::LoadAssetFailure, message, request.userData);
}

// The early checks in Play and the load callbacks all report through here, so each failure gives
// one warning and one event with the same code and message.
void SoundComponent::Fail(int serialId, const std::string& assetName, const std::string& groupName, PlaySoundErrorCode code,
                          const std::string& message, const UserData& userData) {
    Log::Warning("Play sound '{0}' failure, asset name '{1}', error code '{2}', error message '{3}'.", serialId, assetName,
                 PlaySoundErrorCodeName(code), message);
    EventComponent::FireIfPresent(this, PlaySoundFailureEventArgs::Create(serialId, assetName, groupName, code, message, userData));
}

// A loading sound is only forgotten: the load itself goes on, and OnClipLoaded later finds no
// request and gives the clip back. No success or failure event follows, and the fade time has no
// effect because nothing is heard yet.
bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    if (FindRequest(serialId)) {
        std::erase_if(m_loading, [&](const Request& r) { return r.serialId == serialId; });
        return true;
    }
    for (const auto& group : m_groups)
        if (SoundAgent* agent = group->FindAgent(serialId)) {
            agent->Stop(fadeOutSeconds);
            return true;
        }
    return false;
}

// As in StopSound, the running loads are not cancelled; their clips are given back on arrival.
void SoundComponent::StopAllLoadingSounds() { m_loading.clear(); }

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& group : m_groups) group->StopAllLoadedSounds(fadeOutSeconds);
}

bool SoundComponent::IsLoadingSound(int serialId) const {
    return std::any_of(m_loading.begin(), m_loading.end(), [&](const Request& r) { return r.serialId == serialId; });
}

std::vector<int> SoundComponent::GetAllLoadingSoundSerialIds() const {
    std::vector<int> ids;
    for (const Request& r : m_loading) ids.push_back(r.serialId);
    return ids;
}

void SoundComponent::OnFrameworkUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    for (const auto& group : m_groups) group->Update();
}

// Requests go first because they point into the groups. Destroying the groups destroys their
// agents, which give back their clips; a load answered after this finds no request.
void SoundComponent::OnDestroy() {
    m_loading.clear();
    m_groups.clear();
}

void RegisterSoundComponents(eng::ComponentRegistry& registry) { registry.Register<SoundComponent>("SoundComponent"); }

}  // namespace fw
