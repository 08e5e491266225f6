/*
 * Connects the outside SDKs to game code. Awake publishes the wrapper in its world's record and
 * sets up crash reporting, ads and social; Start sets up attribution. SDK events arrive through
 * the private listener methods, which post closures to the main-thread queue, where the stored
 * game callbacks run. Analytics events take the other direction, from TraceEvent through Instance
 * to the attribution SDK.
 */
#include "game/services/SDKWrapper.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Reflector.h"
#include "engine/core/World.h"
#include "framework/log/Log.h"
#include "game/services/TraceEvent.h"

namespace Korvane {

namespace {

using WrapperRun = SDKWrapper::Run;

WrapperRun* CurrentRun() {
    eng::World* world = eng::World::Current();
    return world ? &world->Context<WrapperRun>() : nullptr;
}

// Takes the callback out before running it, so a callback that starts a new request keeps
// the new request's callbacks.
void RunOnce(SDKWrapper::Callback& stored) {
    if (!stored) return;
    SDKWrapper::Callback callback = std::move(stored);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly; otherwise the test above could pass for a spent callback.
    stored = nullptr;
    callback();
}

}  // namespace

SDKWrapper::SDKWrapper() = default;

SDKWrapper::~SDKWrapper() { Unpublish(); }

// Clears the record only while it still points here: if another wrapper has woken since, that one
// is published and must stay. Setting m_run to null makes the destructor's call do nothing after
// OnDestroy.
void SDKWrapper::Unpublish() {
    if (m_run && m_run->instance == this) m_run->instance = nullptr;
    m_run = nullptr;
}

void SDKWrapper::Reflect(eng::Reflector& r) {
    r.Field("sdkTest", &SDKWrapper::sdkTest)
        .Field("gameId", &SDKWrapper::gameId)
        .Field("crashReportAppId", &SDKWrapper::crashReportAppId)
        .Field("adTestMode", &SDKWrapper::adTestMode)
        .Field("rewardVideoPlacementId", &SDKWrapper::rewardVideoPlacementId)
        .Field("devKey", &SDKWrapper::devKey)
        .Field("appID", &SDKWrapper::appID)
        .Field("isDebug", &SDKWrapper::isDebug)
        .Field("getConversionData", &SDKWrapper::getConversionData);
}

SDKWrapper* SDKWrapper::Instance() {
    const eng::World* world = eng::World::Current();
    const WrapperRun* run = world ? world->FindContext<WrapperRun>() : nullptr;
    return run ? run->instance : nullptr;
}

void SDKWrapper::SetProviderFactory(ProviderFactory factory) {
    if (WrapperRun* run = CurrentRun()) {
        run->factory = std::move(factory);
        return;
    }
    fw::Log::Error("SDKWrapper: no world to set the SDK providers for; the local providers will be used");
}

void SDKWrapper::UseLocalProviders(pkg::AdsMode adsMode, std::filesystem::path dataDir) {
    // The directory is moved into the closure because the factory runs later, when a wrapper
    // wakes. The closure only reads it, so it can be called for more than one wrapper.
    SetProviderFactory([adsMode, dir = std::move(dataDir)](eng::World& world) {
        return SDKProviders::Local(world.MainThread(), adsMode, dir);
    });
}

void SDKWrapper::Awake() {
    eng::World& world = GetWorld();
    world.MarkPersistent(GetGameObject());
    WrapperRun& run = world.Context<WrapperRun>();
    run.instance = this;
    m_run = &run;
    // The queue and the token must be set before the SDKs are initialised below. OnMainThread
    // drops an event that arrives without a queue, and skips its work if the token was not there
    // when it was posted.
    m_mainThread = &world.MainThread();
    m_alive = std::make_shared<int>(0);
    if (run.factory) m_providers = run.factory(world);
    // Runs with or without a factory: it supplies all four SDKs or just those the factory left
    // empty, so the calls below and in Start have a provider to reach.
    m_providers.FillMissing(world.MainThread(), pkg::AdsMode::Complete, {});

    m_providers.crash->Init(crashReportAppId);
    m_providers.ads->AddListener(this);
    m_providers.ads->Initialize(gameId, adTestMode);
    m_providers.social->Init();
}

void SDKWrapper::Start() {
    pkg::IAttributionSdk& attribution = *m_providers.attribution;
    attribution.SetDebug(isDebug);
    attribution.Init(devKey, appID, getConversionData ? static_cast<pkg::IConversionReceiver*>(this) : nullptr);
    attribution.Start();
    if (m_providers.crash->IsInitialized())
        m_providers.crash->EnableExceptionHandler();
    else
        m_providers.crash->Init(crashReportAppId);
}

// Removing the listener comes first, then dropping the token disables events already queued, and
// finally the wrapper stops being reachable through Instance.
void SDKWrapper::OnDestroy() {
    if (m_providers.ads) m_providers.ads->RemoveListener(this);
    m_alive.reset();
    Unpublish();
}

// ---- rewarded video -------------------------------------------------------------------------

void SDKWrapper::ShowRewardBasedVideo(Callback compCallBack, Callback failCallBack, Callback showCallBack) {
    fw::Log::Info("{0}", "ShowRewardBasedVideo");
    // All three slots are replaced together, so a callback left from an earlier request, such as
    // the failure one after a completed video, cannot answer for this request.
    m_rewardVideoShowCallBack = std::move(showCallBack);
    m_rewardVideoCompCallBack = std::move(compCallBack);
    m_rewardVideoFailCallBack = std::move(failCallBack);
    if (m_providers.ads && m_providers.ads->IsReady(rewardVideoPlacementId)) m_providers.ads->Show(rewardVideoPlacementId);
}

void SDKWrapper::ShowInterstitial(std::string_view category) { fw::Log::Info("{0} {1}", "ShowInterstitial", category); }

void SDKWrapper::RewardVideoWillShow() {
    fw::Log::Info("{0}", "RewardVideoWillShow");
    RunOnce(m_rewardVideoShowCallBack);
}

void SDKWrapper::WatchRewardVideoComplete() {
    fw::Log::Info("{0}", "WatchRewardVideoComplete");
    // Sent before the callback runs, so in SentEvents it precedes any event the callback itself
    // traces.
    TraceEvent::Trace("AC_GetVideoReward");
    RunOnce(m_rewardVideoCompCallBack);
}

void SDKWrapper::WatchRewardVideoFailure() {
    fw::Log::Info("{0}", "WatchRewardVideoFailure");
    RunOnce(m_rewardVideoFailCallBack);
}

void SDKWrapper::OnMainThread(std::function<void(SDKWrapper&)> work) {
    if (!m_mainThread) return;
    // The closure holds a raw pointer, used only if the weak token still locks when the queue runs
    // it. Once OnDestroy has reset the token, the work is skipped and the pointer is never
    // touched.
    m_mainThread->Post([alive = std::weak_ptr<int>(m_alive), self = this, work = std::move(work)] {
        if (alive.lock()) work(*self);
    });
}

void SDKWrapper::OnReady(std::string) {}

void SDKWrapper::OnError(std::string message) {
    OnMainThread([message = std::move(message)](SDKWrapper& self) {
        fw::Log::Info("Rewarded video error: {0}", message);
        self.WatchRewardVideoFailure();
    });
}

void SDKWrapper::OnStart(std::string) {
    OnMainThread([](SDKWrapper& self) { self.RewardVideoWillShow(); });
}

void SDKWrapper::OnFinish(std::string, pkg::ShowResult result) {
    OnMainThread([result](SDKWrapper& self) {
        if (result == pkg::ShowResult::Finished)
            self.WatchRewardVideoComplete();
        else
            self.WatchRewardVideoFailure();
    });
}

// ---- analytics ------------------------------------------------------------------------------

void SDKWrapper::TrackEvent(std::string_view eventName, std::string_view content) {
    fw::Log::Info("{0} {1} {2}", "TrackEvent", eventName, content);
    // The name is kept before the provider check, so the list also includes events that found no
    // attribution SDK.
    m_sentEvents.emplace_back(eventName);
    if (!m_providers.attribution) return;
    m_providers.attribution->TrackEvent(std::string(eventName),
                                        {{std::string(CustomKeyParameter), std::string(CustomKeyValue)}});
}

void SDKWrapper::LogAttribution(std::string_view tag, const std::string& data, bool parse) {
    // The payload may identify the install; it stays at debug level.
    fw::Log::Debug("{0}: {1}", tag, data);
    if (!parse) return;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing. The
    // result serves only this check: {} passes, while [1] parses but still draws the warning
    // because it is an array.
    const nlohmann::json parsed = nlohmann::json::parse(data, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        fw::Log::Warning("Attribution data of '{0}' is not a JSON object.", tag);
}

void SDKWrapper::OnConversionDataReceived(std::string data) {
    OnMainThread([data = std::move(data)](SDKWrapper&) { LogAttribution("didReceiveConversionData", data, true); });
}

void SDKWrapper::OnConversionDataFailed(std::string error) {
    OnMainThread([error = std::move(error)](SDKWrapper&) {
        LogAttribution("didReceiveConversionDataWithError", error, false);
    });
}

void SDKWrapper::OnAppOpenAttribution(std::string data) {
    OnMainThread([data = std::move(data)](SDKWrapper&) { LogAttribution("onAppOpenAttribution", data, true); });
}

void SDKWrapper::OnAppOpenAttributionFailed(std::string error) {
    OnMainThread([error = std::move(error)](SDKWrapper&) { LogAttribution("onAppOpenAttributionFailure", error, false); });
}

void RegisterServicesComponents(eng::ComponentRegistry& registry) { registry.Register<SDKWrapper>("SDKWrapper"); }

}  // namespace Korvane
