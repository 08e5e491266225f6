/*
 * Plays rewarded videos as a window and reports their course to ad listeners. Initialize and Show
 * do not call a listener directly; they hand each event to Post, which queues it and delivers it
 * to whoever is registered by then. Show posts OnStart before it opens the window, and the
 * window's answer later posts OnFinish, so the two are queued in that order. Queued events hold
 * the listener list through weak pointers, which is how destroying the provider cancels them.
 */
#include "game/ui/windows/RewardVideoAds.h"

#include <algorithm>
#include <functional>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "game/services/SDKWrapper.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/framework/UIRewardVideoConfig.h"
#include "game/ui/windows/UIRewardVideoModel.h"
#include "packages/sdk/IAdsListener.h"

namespace Korvane {

// Kept behind a shared pointer so that queued events can tell whether the provider still exists.
struct RewardVideoAds::Listeners {
    std::vector<pkg::IAdsListener*> list;
};

RewardVideoAds::RewardVideoAds(eng::MainThreadQueue& mainThread, pkg::AdsMode mode, std::vector<std::string> placements)
    : m_mainThread(mainThread), m_mode(mode), m_placements(std::move(placements)),
      m_listeners(std::make_shared<Listeners>()) {}

RewardVideoAds::~RewardVideoAds() = default;

void RewardVideoAds::AddListener(pkg::IAdsListener* listener) {
    auto& list = m_listeners->list;
    // Null and repeated registrations are ignored, so a listener gets each event once.
    if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void RewardVideoAds::RemoveListener(pkg::IAdsListener* listener) { std::erase(m_listeners->list, listener); }

template <class Fn>
void RewardVideoAds::Post(Fn fn) {
    m_mainThread.Post([weak = std::weak_ptr<Listeners>(m_listeners), fn = std::move(fn)] {
        const auto listeners = weak.lock();
        if (!listeners) return;
        // A listener removed by an earlier one in this delivery is skipped.
        const std::vector<pkg::IAdsListener*> snapshot = listeners->list;
        // The loop walks a copy, as a callback may add or remove listeners and so change the
        // vector; one added during a delivery first hears the next event.
        for (pkg::IAdsListener* l : snapshot)
            if (std::find(listeners->list.begin(), listeners->list.end(), l) != listeners->list.end()) fn(*l);
    });
}

void RewardVideoAds::Initialize(std::string, bool) {
    m_initialized = true;
    if (m_mode == pkg::AdsMode::None) return;
    for (const std::string& placement : m_placements)
        Post([placement](pkg::IAdsListener& l) { l.OnReady(placement); });
}

bool RewardVideoAds::IsReady(std::string) { return m_initialized && m_mode != pkg::AdsMode::None; }

void RewardVideoAds::Show(std::string placement) {
    UIManager* manager = UIManager::Current();
    if (!IsReady(placement) || !manager) {
        const std::string why = manager ? "is not ready" : "has no window to play in";
        Post([message = "Placement '" + placement + "' " + why](pkg::IAdsListener& l) { l.OnError(message); });
        return;
    }
    Post([placement](pkg::IAdsListener& l) { l.OnStart(placement); });
    // The answer comes from the window, possibly after this provider is gone: it holds the
    // listeners weakly and reaches them through the queue like every other event.
    UIRewardVideoModel::Answer answer = [this, weak = std::weak_ptr<Listeners>(m_listeners), placement](bool completed) {
        // An expired list means the provider is gone, so this must be checked before Post is
        // called through the captured pointer.
        if (weak.expired()) return;
        const pkg::ShowResult result = completed ? pkg::ShowResult::Finished : pkg::ShowResult::Skipped;
        Post([placement, result](pkg::IAdsListener& l) { l.OnFinish(placement, result); });
    };
    // OnStart is already queued here, so a window that fails to open still has to end the show
    // with OnFinish.
    if (!manager->OpenWindow(UIRewardVideoConfig::Name, {VideoSeconds, std::move(answer)}))
        Post([placement](pkg::IAdsListener& l) { l.OnFinish(placement, pkg::ShowResult::Failed); });
}

void RewardVideoAds::UseInWindow(pkg::AdsMode mode, std::filesystem::path dataDir) {
    SDKWrapper::SetProviderFactory([mode, dir = std::move(dataDir)](eng::World& world) {
        SDKProviders providers;
        providers.ads = std::make_unique<RewardVideoAds>(world.MainThread(), mode);
        providers.FillMissing(world.MainThread(), mode, dir);
        return providers;
    });
}

}  // namespace Korvane
