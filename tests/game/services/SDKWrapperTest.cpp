// The wrapper's start-up, and the rewarded-video flow on the local provider in each of its
// modes, with every callback delivered on the main thread.

#include <thread>

#include "tests/game/services/ServicesFixture.h"

#include "packages/sdk/NoOpCrashSdk.h"

namespace KorvaneTest {
namespace {

using Korvane::SDKWrapper;

TEST_F(ServicesTest, StartUpInitialisesEverySdkFromTheSceneSettingsAndNeverLogsTheKey) {
    fw::LogCapture log;
    MakeWrapper(pkg::AdsMode::Complete, [](SDKWrapper& w) {
        w.gameId = "game-7";
        w.adTestMode = true;
        w.crashReportAppId = "crash-app";
        w.devKey = "S3cr3tDevKey";
        w.appID = "app-9";
        w.isDebug = true;
        w.getConversionData = true;
    });
    EXPECT_EQ(SDKWrapper::Instance(), wrapper);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(ads->GameId(), "game-7");
    EXPECT_TRUE(ads->TestMode());
    auto* crash = dynamic_cast<pkg::NoOpCrashSdk*>(wrapper->Crash());
    ASSERT_NE(crash, nullptr);  // empty slots get the local providers
    EXPECT_EQ(crash->AppId(), "crash-app");
    EXPECT_TRUE(crash->HandlerEnabled());
    EXPECT_EQ(analytics->DevKey(), "S3cr3tDevKey");
    EXPECT_EQ(analytics->AppId(), "app-9");
    EXPECT_TRUE(analytics->Debug());
    EXPECT_TRUE(analytics->IsStarted());
    EXPECT_NE(analytics->Receiver(), nullptr);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("S3cr3tDevKey"), std::string::npos) << line.text;

    // Without conversion data no receiver is registered; the instance leaves with its object.
    eng::Object::Destroy(&wrapper->GetGameObject());
    world->Step(1.f / 60.f);
    EXPECT_EQ(SDKWrapper::Instance(), nullptr);
    MakeWrapper(pkg::AdsMode::Complete);
    EXPECT_EQ(analytics->Receiver(), nullptr);
}

struct ModeCase {
    pkg::AdsMode mode;
    Names order;  // what ran, in order, once the main-thread queue drained
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << pkg::ToString(c.mode); }

class RewardedVideoTest : public ServicesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RewardedVideoTest, EachModeRunsItsCallbacksOnlyOnceTheMainThreadQueueDrains) {
    const ModeCase& c = GetParam();
    MakeWrapper(c.mode);
    Names order;
    wrapper->ShowRewardBasedVideo(
        [&] {
            // The reward event is sent before the caller grants anything.
            order.push_back(EventNames().empty() ? "complete, no event yet" : "complete after " + EventNames().back());
        },
        [&] { order.push_back("fail"); }, [&] { order.push_back("show"); });
    EXPECT_TRUE(order.empty());  // never inside the call
    world->MainThread().Drain();
    EXPECT_EQ(order, c.order);
    for (int i = 0; i < 10; ++i) world->Step(1.f / 60.f);
    EXPECT_EQ(order, c.order);  // each callback at most once
    if (c.mode != pkg::AdsMode::Complete) {
        EXPECT_TRUE(analytics->Events().empty());  // nothing granted, nothing sent
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RewardedVideoTest,
                         ::testing::Values(ModeCase{pkg::AdsMode::Complete, {"show", "complete after AC_GetVideoReward"}},
                                           ModeCase{pkg::AdsMode::Skip, {"show", "fail"}},
                                           ModeCase{pkg::AdsMode::None, {}}),  // never ready: dropped silently
                         [](const ::testing::TestParamInfo<ModeCase>& p) { return std::string(pkg::ToString(p.param.mode)); });

TEST_F(ServicesTest, ANewRequestReplacesTheStoredCallbacksAndMayBeMadeFromACallback) {
    MakeWrapper(pkg::AdsMode::Complete);
    int first = 0, second = 0, chained = 0;
    wrapper->ShowRewardBasedVideo([&] { ++first; }, {}, {});
    wrapper->ShowRewardBasedVideo([&] { ++second; }, {}, {});  // before any event
    world->MainThread().Drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(EventNames(), (Names{"AC_GetVideoReward", "AC_GetVideoReward"}));  // two videos were watched

    // A completion that asks for the next video keeps that request's callback.
    wrapper->ShowRewardBasedVideo([&] { wrapper->ShowRewardBasedVideo([&] { ++chained; }, {}, {}); }, {}, {});
    world->MainThread().Drain();
    EXPECT_EQ(chained, 1);

    // Callers pass only a completion callback: a skipped video then does nothing at all.
    ads->SetMode(pkg::AdsMode::Skip);
    wrapper->ShowRewardBasedVideo([&] { ++second; }, {}, {});
    world->MainThread().Drain();
    EXPECT_EQ(second, 1);
}

// An SDK that answers from a thread of its own, as real ones may.
class ThreadedAds final : public pkg::IAdsSdk {
public:
    void AddListener(pkg::IAdsListener* l) override { listener = l; }
    void RemoveListener(pkg::IAdsListener*) override { listener = nullptr; }
    void Initialize(std::string, bool) override {}
    bool IsReady(std::string) override { return true; }
    void Show(std::string placement) override {
        std::thread([this, placement] {
            listener->OnStart(placement);
            listener->OnFinish(placement, pkg::ShowResult::Finished);
        }).join();
    }
    pkg::IAdsListener* listener = nullptr;
};

TEST_F(ServicesTest, EventsFromAnSdkThreadReachTheGameOnTheMainThread) {
    SDKWrapper::SetProviderFactory([](eng::World&) {
        Korvane::SDKProviders providers;
        providers.ads = std::make_unique<ThreadedAds>();
        return providers;
    });
    MakeConfiguredWrapper();
    std::vector<std::thread::id> ran;
    wrapper->ShowRewardBasedVideo([&] { ran.push_back(std::this_thread::get_id()); }, {},
                                  [&] { ran.push_back(std::this_thread::get_id()); });
    EXPECT_TRUE(ran.empty());
    world->Step(1.f / 60.f);
    EXPECT_EQ(ran, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
    EXPECT_EQ(wrapper->SentEvents(), (Names{"AC_GetVideoReward"}));

    // Events still queued when the wrapper goes are dropped.
    wrapper->ShowRewardBasedVideo([&] { ran.clear(); }, {}, {});
    eng::Object::Destroy(&wrapper->GetGameObject());
    world->FlushDestroyed();
    world->MainThread().Drain();
    EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
}  // namespace KorvaneTest
