/*
 * Simulates rewarded videos by posting listener calls to the main-thread queue. Initialize and
 * Show decide the outcome from the mode at the time of the call, and Post wraps each event for
 * later delivery. The listener list lives in a shared block that queued events hold weakly, so
 * they can outlast the provider.
 */
#include "packages/sdk/LocalAdsProvider.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"

namespace pkg {

struct LocalAdsProvider::Listeners {
    std::vector<IAdsListener*> list;
};

LocalAdsProvider::LocalAdsProvider(eng::MainThreadQueue& mainThread, AdsMode mode, std::vector<std::string> placements)
    : m_mainThread(mainThread), m_mode(mode), m_placements(std::move(placements)),
      m_listeners(std::make_shared<Listeners>()) {}

// Releases the provider's strong reference to the listener block, after which queued events find
// nothing to lock.
LocalAdsProvider::~LocalAdsProvider() = default;

void LocalAdsProvider::AddListener(IAdsListener* listener) {
    auto& list = m_listeners->list;
    // Null is ignored as well as a duplicate.
    if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void LocalAdsProvider::RemoveListener(IAdsListener* listener) { std::erase(m_listeners->list, listener); }

template <class Fn>
void LocalAdsProvider::Post(Fn fn) {
    m_mainThread.Post([weak = std::weak_ptr<Listeners>(m_listeners), fn = std::move(fn)] {
        // The locked pointer keeps the list alive through the loop, even if a listener destroys
        // the provider.
        const auto listeners = weak.lock();
        if (!listeners) return;
        // A listener removed by an earlier one in this delivery is skipped.
        const std::vector<IAdsListener*> snapshot = listeners->list;
        for (IAdsListener* l : snapshot)
            if (std::find(listeners->list.begin(), listeners->list.end(), l) != listeners->list.end()) fn(*l);
    });
}

void LocalAdsProvider::Initialize(std::string gameId, bool testMode) {
    m_gameId = std::move(gameId);
    m_testMode = testMode;
    m_initialized = true;
    if (m_mode == AdsMode::None) return;
    for (const std::string& placement : m_placements)
        Post([placement](IAdsListener& l) { l.OnReady(placement); });
}

// The placement name is not checked, so a name absent from the announced list is ready too.
bool LocalAdsProvider::IsReady(std::string) { return m_initialized && m_mode != AdsMode::None; }

void LocalAdsProvider::Show(std::string placement) {
    if (!IsReady(placement)) {
        Post([message = "Placement '" + placement + "' is not ready"](IAdsListener& l) { l.OnError(message); });
        return;
    }
    // Fixed now: a SetMode call before delivery does not change the result of this video.
    const ShowResult result = m_mode == AdsMode::Complete ? ShowResult::Finished : ShowResult::Skipped;
    // Two separate posts, so the start-before-finish order rests on the queue running them in
    // posting order.
    Post([placement](IAdsListener& l) { l.OnStart(placement); });
    Post([placement, result](IAdsListener& l) { l.OnFinish(placement, result); });
}

}  // namespace pkg
