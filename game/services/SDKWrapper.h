#pragma once
// The game's one door to the outside SDKs: rewarded videos, attribution and analytics, crash
// reporting and the social SDK (initialised only).
//
// How this works: the wrapper is a scene component of the launch scene that survives scene
// loads and publishes itself as `Instance()` when it wakes. Its SDKs come from the provider
// factory the application sets before the launch scene loads (`SetProviderFactory` /
// `UseLocalProviders`); empty slots get the local providers. When it wakes it initialises
// crash reporting, registers itself as the ads listener, initialises the ads SDK and the
// social SDK; when it starts it initialises and starts attribution, then enables the crash
// handler.
//
// A rewarded-video request stores its three callbacks (replacing the previous request's) and
// shows the video only when the placement is ready; otherwise nothing happens at all. Ads
// events are carried onto the main-thread queue before they touch game state, whatever
// thread the SDK called from: show start → the show callback, finished → "AC_GetVideoReward"
// then the completion callback, failed, skipped or an error → the failure callback. Each
// stored callback runs at most once and is cleared before it runs (so it may start a new
// request). Analytics events all carry one parameter, CustomKeyParameter = "content"; the
// content text only reaches the log.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/SDKProviders.h"
#include "packages/sdk/AdsMode.h"
#include "packages/sdk/IAdsListener.h"
#include "packages/sdk/IConversionReceiver.h"

namespace eng {
class ComponentRegistry;
class MainThreadQueue;
class Reflector;
class World;
}  // namespace eng

namespace Korvane {

class SDKWrapper final : public eng::Behaviour, private pkg::IAdsListener, private pkg::IConversionReceiver {
public:
    using Callback = std::function<void()>;
    /// Makes the SDKs of a waking wrapper.
    using ProviderFactory = std::function<SDKProviders(eng::World& world)>;

    /// Name of the one parameter every analytics event carries.
    static constexpr std::string_view CustomKeyParameter = "custom";
    /// Its value, the same for every event.
    static constexpr std::string_view CustomKeyValue = "content";

    // Deployment configuration, set on the scene object (none of it is game logic).
    std::string sdkTest;                                    ///< not used
    std::string gameId;                                     ///< ads SDK game id
    std::string crashReportAppId;                           ///< crash-reporting app id
    bool adTestMode = false;                                ///< start the ads SDK in test mode
    std::string rewardVideoPlacementId = "rewardedVideo";   ///< rewarded-video placement
    std::string devKey;                                     ///< attribution key (never logged)
    std::string appID;                                      ///< attribution app id
    bool isDebug = false;                                   ///< attribution SDK debug output
    bool getConversionData = false;                         ///< receive attribution conversion data

    /// The running wrapper and the factory for the next one: state of one world (a context).
    struct Run {
        SDKWrapper* instance = nullptr;
        ProviderFactory factory;
    };

    SDKWrapper();
    ~SDKWrapper() override;

    static void Reflect(eng::Reflector& r);

    /// The running wrapper; null before the launch scene's wrapper wakes or after it is gone.
    static SDKWrapper* Instance();

    /// How the next wrapper to wake in the current world gets its SDKs; call once the world
    /// exists and before the launch scene loads. An
    /// empty factory (the default) means local providers, every video completed, analytics
    /// kept in memory.
    static void SetProviderFactory(ProviderFactory factory);
    /// The shipped providers: `adsMode` answers rewarded videos (`--ads`), analytics go to
    /// `<dataDir>/analytics.jsonl` (in memory when empty).
    static void UseLocalProviders(pkg::AdsMode adsMode, std::filesystem::path dataDir);

    /// Stores the three callbacks (each may be empty), replacing any stored before, and shows
    /// the rewarded video if its placement is ready; otherwise the request is dropped silently.
    void ShowRewardBasedVideo(Callback compCallBack, Callback failCallBack, Callback showCallBack);
    /// Logs the request; shows nothing.
    void ShowInterstitial(std::string_view category);
    /// Logs "TrackEvent <name> <content>" and sends `eventName` with {CustomKeyParameter:
    /// CustomKeyValue} to the attribution SDK.
    void TrackEvent(std::string_view eventName, std::string_view content);

    /// Names of the analytics events sent so far, in order (the run report lists them).
    const std::vector<std::string>& SentEvents() const { return m_sentEvents; }

    pkg::IAdsSdk* Ads() const { return m_providers.ads.get(); }
    pkg::IAttributionSdk* Attribution() const { return m_providers.attribution.get(); }
    pkg::ICrashSdk* Crash() const { return m_providers.crash.get(); }
    pkg::ISocialSdk* Social() const { return m_providers.social.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Ads and attribution events, possibly from an SDK thread: each is carried to the main thread.
    void OnReady(std::string placement) override;
    void OnError(std::string message) override;
    void OnStart(std::string placement) override;
    void OnFinish(std::string placement, pkg::ShowResult result) override;
    void OnConversionDataReceived(std::string data) override;
    void OnConversionDataFailed(std::string error) override;
    void OnAppOpenAttribution(std::string data) override;
    void OnAppOpenAttributionFailed(std::string error) override;

    void OnMainThread(std::function<void(SDKWrapper&)> work);
    void RewardVideoWillShow();
    void WatchRewardVideoComplete();
    void WatchRewardVideoFailure();
    static void LogAttribution(std::string_view tag, const std::string& data, bool parse);

    SDKProviders m_providers;
    void Unpublish();

    Run* m_run = nullptr;  // this world's record while published as Instance()
    eng::MainThreadQueue* m_mainThread = nullptr;
    std::shared_ptr<int> m_alive;  // posted events hold it weakly
    Callback m_rewardVideoShowCallBack;
    Callback m_rewardVideoCompCallBack;
    Callback m_rewardVideoFailCallBack;
    std::vector<std::string> m_sentEvents;
};

/// Registers the services' scene components ("SDKWrapper").
void RegisterServicesComponents(eng::ComponentRegistry& registry);

}  // namespace Korvane
