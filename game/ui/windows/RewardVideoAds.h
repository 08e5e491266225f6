#pragma once
// The rewarded-video provider of windowed runs: the "video" is the overlay window
// "UIRewardVideo", a short countdown the player can skip.
//   Initialize      OnReady for each announced placement (not with AdsMode::None)
//   IsReady         true once initialised, unless AdsMode::None
//   Show (ready)    OnStart, the overlay opens; OnFinish with Finished when its countdown
//                   ends, Skipped when it closes before (its skip button or any other close)
//   Show (not)      OnError, as when no window manager can show the overlay
// Like the local provider, every event is posted to the main-thread queue, so it arrives in a
// later frame than its cause; events still queued when the provider is destroyed are dropped.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "packages/sdk/AdsMode.h"
#include "packages/sdk/IAdsSdk.h"

namespace eng {
class MainThreadQueue;
}

namespace Korvane {

class RewardVideoAds final : public pkg::IAdsSdk {
public:
    /// [Units: seconds of real time] how long the overlay counts down.
    static constexpr float VideoSeconds = 5.f;

    /// `mode`: only AdsMode::None changes anything (no video is ever ready); whether a video is
    /// completed or skipped is the player's choice.
    RewardVideoAds(eng::MainThreadQueue& mainThread, pkg::AdsMode mode, std::vector<std::string> placements = {"rewardedVideo"});
    ~RewardVideoAds() override;

    void AddListener(pkg::IAdsListener* listener) override;
    void RemoveListener(pkg::IAdsListener* listener) override;
    void Initialize(std::string gameId, bool testMode) override;
    bool IsReady(std::string placement) override;
    void Show(std::string placement) override;

    /// The shipped providers of a windowed run (SDKWrapper::UseLocalProviders), with rewarded
    /// videos shown by this provider.
    static void UseInWindow(pkg::AdsMode mode, std::filesystem::path dataDir);

private:
    struct Listeners;
    template <class Fn>
    void Post(Fn fn);

    eng::MainThreadQueue& m_mainThread;
    pkg::AdsMode m_mode;
    std::vector<std::string> m_placements;
    std::shared_ptr<Listeners> m_listeners;  // posted events hold it weakly
    bool m_initialized = false;
};

}  // namespace Korvane
