/*
 * Checks an ads provider that puts its answers on a main-thread queue instead of calling its
 * listeners directly. The tests initialise it or ask for an ad, then step a world or drain a bare
 * queue, and compare the strings a recording listener has gathered. They also cover listeners and
 * providers that go away while events wait, and the parsing of the mode words.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "packages/sdk/LocalAdsProvider.h"

using pkg::AdsMode;
using pkg::ShowResult;

namespace {

// Turns each callback into one string, such as "finish:rv:Finished", so that a single comparison
// checks both content and order.
class Listener : public pkg::IAdsListener {
public:
    std::vector<std::string> events;
    void OnReady(std::string p) override { events.push_back("ready:" + p); }
    void OnError(std::string m) override { events.push_back("error:" + m); }
    void OnStart(std::string p) override { events.push_back("start:" + p); }
    void OnFinish(std::string p, ShowResult r) override {
        // Indexed by the number of the ShowResult value, so the names must keep the enum's order.
        const char* names[] = {"Failed", "Skipped", "Finished"};
        events.push_back("finish:" + p + ":" + names[static_cast<int>(r)]);
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST(AdsProvider, EachModeAnswersOnTheMainThreadInALaterFrame) {
    struct Case {
        AdsMode mode;
        bool ready;
        Events afterInit;
        Events afterShow;
    };
    const Case cases[] = {
        {AdsMode::Complete, true, {"ready:rv"}, {"start:rv", "finish:rv:Finished"}},
        {AdsMode::Skip, true, {"ready:rv"}, {"start:rv", "finish:rv:Skipped"}},
        {AdsMode::None, false, {}, {"error:Placement 'rv' is not ready"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pkg::ToString(c.mode));
        eng::World world;
        Listener listener;
        pkg::LocalAdsProvider ads(world.MainThread(), c.mode, {"rv"});
        ads.AddListener(&listener);
        ads.AddListener(&listener);  // once is enough
        EXPECT_FALSE(ads.IsReady("rv"));
        ads.Initialize("1234567", true);
        // Readiness changes inside Initialize itself, while the ready event waits for the next
        // step.
        EXPECT_EQ(ads.IsReady("rv"), c.ready);
        EXPECT_TRUE(listener.events.empty());
        world.Step(1.f / 60.f);
        EXPECT_EQ(listener.events, c.afterInit);

        // Cleared so that afterShow lists just what Show caused.
        listener.events.clear();
        ads.Show("rv");
        EXPECT_TRUE(listener.events.empty());  // never inside Show
        world.Step(1.f / 60.f);
        EXPECT_EQ(listener.events, c.afterShow);
    }
}

TEST(AdsProvider, ShowBeforeInitializeIsAnError) {
    eng::MainThreadQueue queue;
    Listener listener;
    pkg::LocalAdsProvider ads(queue, AdsMode::Complete, {"rv"});
    ads.AddListener(&listener);
    ads.Show("rv");
    queue.Drain();
    EXPECT_EQ(listener.events, Events{"error:Placement 'rv' is not ready"});
}

TEST(AdsProvider, QueuedEventsRespectListenerRemovalAndProviderEnd) {
    eng::MainThreadQueue queue;
    Listener kept, removed, orphan;
    {
        pkg::LocalAdsProvider ads(queue, AdsMode::Complete, {"rv"});
        ads.AddListener(&kept);
        ads.AddListener(&removed);
        ads.Initialize("id", false);
        // The ready event is already queued here, so the removal has to count at delivery and not
        // just when the event is posted.
        ads.RemoveListener(&removed);
        queue.Drain();
        EXPECT_EQ(kept.events, Events{"ready:rv"});
        EXPECT_TRUE(removed.events.empty());

        auto gone = std::make_unique<pkg::LocalAdsProvider>(queue, AdsMode::Complete, std::vector<std::string>{"rv"});
        gone->AddListener(&orphan);
        gone->Initialize("id", false);
        // The ready event and the answer to Show are both left in the queue when this provider is
        // destroyed at the end of the block.
        gone->Show("rv");
    }  // both providers end with events still queued
    queue.Drain();
    EXPECT_TRUE(orphan.events.empty());
}

TEST(AdsProvider, ModeParsesFromTheCommandLineWords) {
    EXPECT_EQ(pkg::ParseAdsMode("complete"), AdsMode::Complete);
    EXPECT_EQ(pkg::ParseAdsMode("skip"), AdsMode::Skip);
    EXPECT_EQ(pkg::ParseAdsMode("none"), AdsMode::None);
    // The match is exact: an empty word, another case, a longer word or a trailing space gives no
    // mode.
    for (const char* bad : {"", "Complete", "skipped", "none "}) EXPECT_EQ(pkg::ParseAdsMode(bad), std::nullopt) << bad;
}
