#pragma once

// The rewarded-video provider the game ships: no network, the answer is set by a mode.
//   Initialize      complete/skip: OnReady for each announced placement; none: nothing
//   IsReady         complete/skip: true once initialised, for any placement; none: false
//   Show (ready)    OnStart, then OnFinish with Finished (complete) or Skipped (skip)
//   Show (not)      OnError("Placement '<p>' is not ready")
// Every event is posted to the main-thread queue, so it arrives at the start of the next
// frame, never inside the call. Events still queued when the provider is destroyed are dropped.

#include <memory>
#include <string>
#include <vector>

#include "packages/sdk/AdsMode.h"
#include "packages/sdk/IAdsSdk.h"

namespace eng {
class MainThreadQueue;
}

namespace pkg {

class LocalAdsProvider final : public IAdsSdk {
public:
    /// `placements` are announced ready after Initialize.
    LocalAdsProvider(eng::MainThreadQueue& mainThread, AdsMode mode,
                     std::vector<std::string> placements = {"rewardedVideo"});
    ~LocalAdsProvider() override;

    void AddListener(IAdsListener* listener) override;
    void RemoveListener(IAdsListener* listener) override;
    void Initialize(std::string gameId, bool testMode) override;
    bool IsReady(std::string placement) override;
    void Show(std::string placement) override;

    AdsMode Mode() const { return m_mode; }
    void SetMode(AdsMode mode) { m_mode = mode; }
    bool IsInitialized() const { return m_initialized; }
    bool TestMode() const { return m_testMode; }
    const std::string& GameId() const { return m_gameId; }

private:
    struct Listeners;
    template <class Fn>
    void Post(Fn fn);

    eng::MainThreadQueue& m_mainThread;
    AdsMode m_mode;
    std::vector<std::string> m_placements;
    std::shared_ptr<Listeners> m_listeners;  // posted events hold it weakly
    std::string m_gameId;
    bool m_testMode = false;
    bool m_initialized = false;
};

}  // namespace pkg
